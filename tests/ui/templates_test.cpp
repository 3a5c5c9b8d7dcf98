/*
 * Feeds bad input or state to template building, skeleton parsing and the rewarded-ad request, and
 * checks how each one reports it: a thrown TemplateError, false plus an error text, or a prompt on
 * screen. ADTool and GameManager hold static state, so the ad test sets it before asking.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiScene.h"
#include "core/tools/PromptSink.h"
#include "engine/scene/Skeleton.h"
#include "engine/ui/Text.h"
#include "services/ads/ADTool.h"
#include "ui/dialogs/Prompt.h"

namespace {

TEST(FrameTemplates, ADialogMissingAPartFailsTheStrictBuild) {
  UiScene scene;
  TemplateLibrary::Instance().Add("test#BrokenInfo", nlohmann::json::parse(R"({
    "name": "BrokenInfo", "components": [{"type": "InfoDialog"}],
    "children": [{"name": "Panel", "components": [{"type": "Image"}],
                  "children": [{"name": "box", "children": [{"name": "txt_title", "components": [{"type": "Text"}]}]}]}]
  })"));
  EXPECT_THROW(TemplateLibrary::Instance().Instantiate("test#BrokenInfo", scene.dialogLayer),
               TemplateError);
}

TEST(FrameTemplates, BadSkeletonDataIsReportedNotThrown) {
  Skeleton skeleton;
  std::string error;
  EXPECT_FALSE(
      skeleton.ParseSlots(nlohmann::json::parse(R"([{"name": "head", "x": "left"}])"), &error));
  EXPECT_NE(error.find("head"), std::string::npos);
  // The second key time is "a", not a number; the error must name the animation holding it.
  EXPECT_FALSE(skeleton.ParseAnimations(
      nlohmann::json::parse(R"({"animation": {"tracks": [{"slot": "head", "times": [0, "a"]}]}})"),
      &error));
  EXPECT_NE(error.find("animation"), std::string::npos);
  EXPECT_FALSE(skeleton.ParseAnimations(nlohmann::json::parse(R"({"animation": 3})"), &error));
  // Neither failed parse may leave a partly read animation behind.
  EXPECT_TRUE(skeleton.animations.empty());
}

// A video asked for while none is loaded tells the player on screen and changes nothing.
TEST(RewardedAdRequest, NoVideoReadyPromptsOnScreen) {
  UiScene scene;
  ADTool::Reset();
  // With isDebug true the ask would return Granted at once, with no video needed.
  GameManager::isDebug = false;
  GameManager::isWXInit = false;
  EXPECT_EQ(ADTool::RequestRewardAd("tili", 1), ADTool::Request::Loading);
  EXPECT_FALSE(ADTool::isShowAD);
  // ASSERT stops the test here, so promptAry[0] is never read from an empty list.
  ASSERT_EQ(SceneTool::Get().promptAry.size(), 1u);
  auto* prompt = dynamic_cast<Prompt*>(SceneTool::Get().promptAry[0].Get());
  EXPECT_EQ(prompt->txt->GetText(), "广告正在加载中");
  ADTool::Reset();
}

}  // namespace
