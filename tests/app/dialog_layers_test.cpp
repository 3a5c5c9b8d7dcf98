// Prompts and alerts of the running game appear above the main view.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "core/tools/PromptSink.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/Prompt.h"
#include "ui/frame/SceneTool.h"

using namespace startup_test;

// Sends messages the way game code does and follows them to the screen: a prompt goes through
// PromptSink and turns up in SceneTool's list under the top canvas, while an alert is opened by
// SceneTool and answered by a tap. Time is stepped after each so that it can appear.
TEST_F(StartupTest, RulePromptsReachTheScreenAboveTheMainView) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  PromptSink::Get().ShowText("金币不足");
  driver->StepSeconds(0.3);
  ASSERT_EQ(SceneTool::Get().promptAry.size(), 1u);
  auto* prompt = dynamic_cast<Prompt*>(SceneTool::Get().promptAry[0].Get());
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->txt->GetText(), "金币不足");
  EXPECT_EQ(prompt->GetNode()->Parent(), driver->Find("DialogCanvas/topCanvas"));
}

TEST_F(StartupTest, AnAlertTakesTapsBeforeTheMainViewUnderIt) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  bool pressed = false;
  // The callback writes to pressed by reference, so the flag shows that the tap reached the
  // alert's own button.
  SceneTool::alert("钻石不足", "", [&] { pressed = true; });
  driver->StepSeconds(0.5);
  AlertDialog* alert = SceneTool::GetAlertDialog();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(alert->btn_ok, nullptr);
  EXPECT_TRUE(driver->IsHittable(alert->btn_ok->GetNode()->Path()));
  ASSERT_TRUE(driver->Tap(alert->btn_ok->GetNode()->Path()));
  driver->StepSeconds(0.5);
  EXPECT_TRUE(pressed);
}
