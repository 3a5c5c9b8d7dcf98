// Pictures of the lucky wheel mid-spin and of the travel panel, written to build/screenshots/
// and checked for what they must show.

#include <cmath>

#include "GameScene.h"
#include "core/events/GameEvent.h"
#include "core/state/GameGkVo.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/wheel/TurntableDialog.h"
#include "support/ScreenPixels.h"
#include "support/TakeScreenshot.h"

using namespace game_test;

namespace {
::testing::AssertionResult Holds(GameScene& scene, const ScreenPixels& shot, const char* path,
                                 double share = 0.5) {
  Node* node = scene.Driver().Find(path);
  if (!node) return ::testing::AssertionFailure() << "no " << path;
  return HoldsItsSpriteColours(shot, *node, *scene.Driver().GetApp().GetRenderer(),
                               scene.Tree().GetCamera(), share);
}
}  // namespace

// Mid-spin: the wheel is turned part of the way, its coloured segments fill the disc, and
// the pointer and the spin button are drawn over it.
TEST(TravelPictures, TheWheelMidSpin) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  for (int i = 0; i < 4; ++i) scene.Unlock(i);
  scene.Seconds(0.2);
  scene.Tap("leftctn/tran_zhuanpan");
  scene.Seconds(0.5);
  scene.random.Push(40);
  scene.random.Push(3);
  scene.Tap("TurntableDialog/Panel/box/btn_start");
  scene.Seconds(0.6);
  auto* wheel = scene.Driver().Find("TurntableDialog")->GetComponent<TurntableDialog>();
  ASSERT_TRUE(wheel->isStart);
  const float turned = wheel->pan->LocalRotation();
  EXPECT_GT(turned, 100);
  EXPECT_LT(turned, wheel->angle);

  const ScreenPixels shot = TakeScreenshot(scene, "wheel_mid_spin.png");
  ASSERT_FALSE(shot.Empty());
  EXPECT_TRUE(Holds(scene, shot, "TurntableDialog/Panel/box/pointer", 0.25));
  EXPECT_TRUE(Holds(scene, shot, "TurntableDialog/Panel/box/btn_start", 0.4));
  // The segments' colours cover most of the disc (prizes, lines and the hub cover the rest).
  std::vector<Color> segments;
  for (int i = 0; i < TurntableDialog::kSegments; ++i)
    segments.push_back(wheel->pan->Find("seg_" + std::to_string(i))->GetComponent<Image>()->color);
  const RectI disc =
      shot.Where(*wheel->pan, *scene.Driver().GetApp().GetRenderer(), scene.Tree().GetCamera());
  EXPECT_GT(shot.ShareOfAny(disc, segments, 30), 0.35);
  EXPECT_EQ(scene.Driver().ReadText("TurntableDialog/Panel/box/txt_num"), "(10/10)");
}

// Role mode after a work shift: the travel, work and event buttons, the log with its lines,
// and the chest waiting with its open control.
TEST(TravelPictures, TheTravelPanelWithAWaitingChest) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.Tap("bottomCtn/btn_0");
  scene.Seconds(0.6);
  scene.gm().tlNum = 12;
  scene.Tap("eventUI/btn_tl");
  scene.Seconds(1.5);
  const ScreenPixels shot = TakeScreenshot(scene, "travel_panel.png");
  ASSERT_FALSE(shot.Empty());
  for (const char* part :
       {"eventUI/btn_quan", "eventUI/btn_tl", "eventUI/btn_event", "eventUI/btn_xiang"})
    EXPECT_TRUE(Holds(scene, shot, part, 0.35)) << part;
  EXPECT_TRUE(Holds(scene, shot, "eventUI/img_xiang", 0.25));
  EXPECT_TRUE(scene.Driver().IsVisible("eventUI/log/img_walker"));
  // The log's light paper with its brown lines of text.
  Node* log = scene.Driver().Find("eventUI/log");
  const RectI paper =
      shot.Where(*log, *scene.Driver().GetApp().GetRenderer(), scene.Tree().GetCamera());
  EXPECT_GT(shot.Brightness(paper), 200);
  EXPECT_GT(shot.ShareOf(paper, {106, 74, 42, 255}, 40), 0.01);
  EXPECT_NE(scene.Driver().ReadText("eventUI/log/scrollView_travel/txt_travel").find("宝箱"),
            std::string::npos);
}

// The event list with a mini-game and a puzzle on offer: each cell shows its picture, its
// text and its enter button.
TEST(TravelPictures, TheEventList) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.gm().addGameTypeVo(GameGkVo::kFishing, GameGkVo::kOffered);
  scene.gm().addGameGKVo(scene.gm().configManager->GetGkVo(1001), GameGkVo::kOffered);
  EventBus::Instance().post(GameEvent::open_event);
  scene.Seconds(0.6);
  const ScreenPixels shot = TakeScreenshot(scene, "travel_event_list.png");
  ASSERT_FALSE(shot.Empty());
  Node* content = scene.Driver().Find("TrEventDialog/Panel/box/scrollView_event/viewport/content");
  ASSERT_NE(content, nullptr);
  int shown = 0;
  for (int i = 0; i < content->ChildCount(); ++i) {
    Node* cell = content->Child(i);
    if (!cell->ActiveSelf()) continue;
    ++shown;
    for (const char* part : {"img_icon", "btn_enter"})
      EXPECT_TRUE(HoldsItsSpriteColours(shot, *cell->Find(part),
                                        *scene.Driver().GetApp().GetRenderer(),
                                        scene.Tree().GetCamera(), 0.35))
          << part;
  }
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(scene.Driver().IsVisible("TrEventDialog/Panel/box/txt_empty"));
}

// A long log, scrolled to its end as the panel shows it, has whole lines only: the last
// line sits on the bottom edge and the top edge falls between two lines.
TEST(TravelPictures, TheLogShowsWholeLines) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.Tap("bottomCtn/btn_0");
  scene.Seconds(0.6);
  // A log longer than its window, shown at its end as the panel shows it after a trip.
  Node* log = scene.Driver().Find("eventUI/log/scrollView_travel/txt_travel");
  ASSERT_NE(log, nullptr);
  std::string lines12;
  for (int i = 0; i < 6; ++i) lines12 += "\n    她在路上看到了一朵花。\n" + std::string(10, '-');
  log->GetComponent<Text>()->SetText(lines12);
  log->GetComponent<ContentSizeFitter>()->Refresh();
  scene.Driver()
      .Find("eventUI/log/scrollView_travel")
      ->GetComponent<ScrollRect>()
      ->ScrollToBottom();
  scene.Seconds(0.2);
  TakeScreenshot(scene, "travel_log_long.png");
  Node* view = scene.Driver().Find("eventUI/log/scrollView_travel");
  Node* text = scene.Driver().Find("eventUI/log/scrollView_travel/txt_travel");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(text, nullptr);
  auto* label = text->GetComponent<Text>();
  const int lines =
      TextEngine::Instance()->Measure(label->GetText(), label->Style(text->Size().x)).lineCount;
  ASSERT_GT(lines, 6) << "the log should be longer than its window";
  const float line = text->Size().y / static_cast<float>(lines);
  const RectF window = scene.Driver().ScreenRectOf(view);
  const RectF content = scene.Driver().ScreenRectOf(text);
  const float hidden = content.YMax() - window.YMax();  // content above the window's top
  const float cut = std::fmod(hidden, line);
  EXPECT_TRUE(cut < 1.5f || cut > line - 1.5f)
      << "the top line is cut: " << cut << " of " << line << " px hidden";
}
