/*
 * Drives the small reusable widgets and tween helpers through simulated frames and touches, then
 * checks the state they settle in. Most widgets are built from JSON templates registered just
 * before use; the others are added to bare nodes. Callbacks count into local or fixture variables,
 * so a test can tell that an action happened once, repeatedly or not at all. Time moves only when
 * a test runs frames or seconds, so slides, holds and pulses must be given time before their
 * results are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "core/tools/GameTool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/widgets/EffectTool.h"
#include "ui/widgets/ExpBar.h"
#include "ui/widgets/LongTapButton.h"
#include "ui/widgets/Pingpong.h"
#include "ui/widgets/SToggleGroup.h"
#include "ui/widgets/Swiper.h"

namespace {

nlohmann::json Json(const char* text) { return nlohmann::json::parse(text); }

// ---- Swiper

class SwiperTest : public ::testing::Test {
 protected:
  // The page count and the update function are set before ScrollTo, which fills the page views.
  // The update function writes the page number into each view's label, and Shown() reads it back.
  void SetUp() override {
    TemplateLibrary::Instance().Add("test#Swiper", Json(R"({
      "name": "Swiper", "size": [600, 400],
      "components": [{"type": "Image", "sprite": "ui/white", "alpha": 0.01},
                     {"type": "RectMask"},
                     {"type": "Swiper", "defaultItemSize": [600, 400], "itemTemplate": "item"}],
      "children": [{"name": "item", "active": false, "size": [600, 400],
                    "children": [{"name": "txt", "components": [{"type": "Text", "raycastTarget": false}]}]}]
    })"));
    swiper = scene.Instantiate("test#Swiper", scene.dialogLayer)->GetComponent<Swiper>();
    swiper->SetItemCountFunc([this] { return pages; });
    swiper->SetUpdateFunc([](int page, Node* view) {
      view->Find("txt")->GetComponent<Text>()->SetText("page " + std::to_string(page));
    });
    swiper->SetNextFunc([this] { ++nexts; });
    swiper->SetPreFunc([this] { ++pres; });
    swiper->ScrollTo(0);
  }

  // The text of the page view that sits in the middle.
  std::string Shown() {
    // An exact comparison, so it finds a page only once the slide has come to rest. In mid-slide
    // no view is at 0 and the result is empty, which is why tests wait 0.3 seconds first.
    for (Node* v : swiper->itemAry)
      if (v->AnchoredPosition().x == 0) return v->Find("txt")->GetComponent<Text>()->GetText();
    return "";
  }

  UiScene scene;
  Swiper* swiper = nullptr;
  int pages = 3;
  int nexts = 0;
  int pres = 0;
};

// Refused turns return false and do not reach the callbacks: three accepted turns leave two nexts
// and one pre, although six were asked for.
TEST_F(SwiperTest, PagesStopAtTheFirstAndTheLast) {
  EXPECT_EQ(swiper->GetNode()->ChildCount(), 4);  // the template and three page views
  EXPECT_EQ(Shown(), "page 0");
  EXPECT_FALSE(swiper->Pre());
  EXPECT_TRUE(swiper->Next());
  EXPECT_FALSE(swiper->Next());  // refused while the page slides
  scene.Seconds(0.3f);
  EXPECT_EQ(nexts, 1);
  EXPECT_TRUE(swiper->Next());
  scene.Seconds(0.3f);
  EXPECT_EQ(swiper->CurrentPage(), 2);
  EXPECT_EQ(Shown(), "page 2");
  EXPECT_FALSE(swiper->Next());
  EXPECT_TRUE(swiper->Pre());
  scene.Seconds(0.3f);
  EXPECT_EQ(Shown(), "page 1");
  EXPECT_EQ(pres, 1);
  EXPECT_EQ(nexts, 2);
}

TEST_F(SwiperTest, OnlyAQuickWideSwipeTurnsThePage) {
  struct Case {
    int frames;  // drag length in frames at 30 per second
    float dx;
    int page;
  };
  // At 30 frames per second, 3 frames are 0.1 seconds and 6 are 0.2. Moving 120 px left in 0.1
  // seconds turns to page 1; the same move in 0.2 is too slow, 70 px is too short, and a swipe
  // right has no page before 0 to go to.
  for (const Case& c : {Case{3, -120, 1}, Case{6, -120, 0}, Case{3, -70, 0}, Case{3, 120, 0}}) {
    swiper->ScrollTo(0);
    swiper->dragBegin({300, 600, 0});
    scene.Frames(c.frames);
    swiper->dragEnd({300 + c.dx, 600, 0});
    scene.Seconds(0.3f);
    EXPECT_EQ(swiper->CurrentPage(), c.page) << c.frames << " frames, " << c.dx << " px";
  }
}

TEST_F(SwiperTest, AFingerSwipeTurnsThePage) {
  // Unlike the test above, this goes through real touch input, so it also covers the swiper
  // receiving the drag. The second, slow drag to the right would return to page 0 if it counted.
  Vector2 centre = scene.ScreenOf(swiper->GetNode());
  scene.Drag(centre, centre + Vector2{-120, 0}, 2);  // about 100 ms from press to release
  scene.Seconds(0.3f);
  EXPECT_EQ(swiper->CurrentPage(), 1);
  scene.Drag(centre, centre + Vector2{120, 0}, 8);  // too slow
  scene.Seconds(0.3f);
  EXPECT_EQ(swiper->CurrentPage(), 1);
}

// ---- Long press

class LongPress : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* node = scene.dialogLayer->CreateChild("btn_add", Node::Kind::Interface);
    node->SetSize({120, 80});
    node->AddComponent<Image>();
    button = node->AddComponent<LongTapButton>();
    button->setOnTap([this] { ++taps; });
    // The moment is stored relative to `downAt`, which the test itself must set right after
    // pressing.
    button->setOnLongTap([this] {
      ++longs;
      longAt = scene.Tree().Time() - downAt;
    });
    button->setOnLongAlwaysTap([this] { ++repeats; });
    scene.Frames(1);
  }

  UiScene scene;
  LongTapButton* button = nullptr;
  int taps = 0, longs = 0, repeats = 0;
  double downAt = 0, longAt = 0;
};

TEST_F(LongPress, HoldingCallsTheLongActionThenRepeatsAndNoTap) {
  Vector2 at = scene.ScreenOf(button->GetNode());
  scene.Down(at);
  downAt = scene.Tree().Time();
  scene.Seconds(1.0f);
  EXPECT_EQ(longs, 1);
  // The long action comes after half a second. The other half of the one-second hold then leaves
  // room for about five repeats, one every 0.1 seconds; the limits allow one either way.
  EXPECT_NEAR(longAt, 0.5, 0.05);
  EXPECT_GE(repeats, 4);
  EXPECT_LE(repeats, 6);
  scene.Up(at);
  scene.Frames(2);
  // Letting go after a long press must not count as a tap as well, and the long-press flag is
  // cleared for the next press.
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(button->isLongTap);
}

TEST_F(LongPress, AShortPressIsATap) {
  scene.Tap(button->GetNode());
  scene.Seconds(1.0f);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(longs, 0);
  EXPECT_EQ(repeats, 0);
}

TEST_F(LongPress, LeavingTheButtonCancelsEverything) {
  Vector2 at = scene.ScreenOf(button->GetNode());
  scene.Down(at);
  // Three frames are about 0.1 seconds, well short of the long press, so the finger leaves before
  // anything has fired. Neither the remaining wait nor the release outside may trigger an action.
  scene.Frames(3);
  scene.Move(at + Vector2{0, 300});
  scene.Seconds(1.0f);
  scene.Up(at + Vector2{0, 300});
  scene.Frames(1);
  EXPECT_EQ(longs, 0);
  EXPECT_EQ(taps, 0);
}

// ---- Progress bar

class Bar : public ::testing::Test {
 protected:
  // `modes` is pasted into the ExpBar component's JSON, so it must be empty or begin with a comma,
  // as in `, "isSingle": true`. Each call registers "test#Bar" anew and builds from it at once,
  // which lets one test make bars with different modes.
  ExpBar* Make(const char* modes) {
    std::string text = R"({"name": "bar", "size": [300, 36], "components": [{"type": "ExpBar",
        "imgx": 2, "imgy": 2, "bgSpr": "ui/dlg_bar_frame", "imgSpr": "ui/dlg_bar_fill" )" +
                       std::string(modes) + R"(}],
      "children": [{"name": "mask", "size": [300, 36], "components": [{"type": "Image"}],
                    "children": [{"name": "img", "components": [{"type": "Image"}]}]},
                   {"name": "txt_p", "size": [300, 36], "components": [{"type": "Text"}]}]})";
    TemplateLibrary::Instance().Add("test#Bar", Json(text.c_str()));
    return scene.Instantiate("test#Bar", scene.dialogLayer)->GetComponent<ExpBar>();
  }
  UiScene scene;
};

TEST_F(Bar, PercentModeShowsAQuarterOfTheWidth) {
  ExpBar* bar = Make(R"(, "isPrecent": true)");
  bar->setMax(200);
  bar->setValue(50);
  EXPECT_EQ(bar->txt_p->GetText(), "25%");
  // The fill is inset by 2 on each side of a 300 by 36 bar, which leaves 296 by 32. 50 of 200 is a
  // quarter, so 74 of the 296 are visible.
  EXPECT_NEAR(bar->VisibleWidth(), 296 / 4.f, 1e-3);
  EXPECT_EQ(bar->img->GetNode()->Size(), (Vector2{296, 32}));
  EXPECT_EQ(bar->bg->SpriteName(), "dlg_bar_frame");
  // The bar itself does not move or shrink; only its clip does.
  EXPECT_NEAR(bar->img->GetNode()->WorldPosition().x, bar->GetNode()->WorldPosition().x, 1e-4);

  // A maximum of zero must give an empty bar and not a division by zero.
  bar->setMax(0);
  bar->setValue(10);
  EXPECT_EQ(bar->txt_p->GetText(), "0%");
  EXPECT_EQ(bar->VisibleWidth(), 0);
}

TEST_F(Bar, TextModes) {
  struct Case {
    const char* modes;
    int64_t cur, max;
    std::string text;
  };
  // The expected short forms come from GameTool itself, so these cases check which formatter the
  // bar picks and whether it adds the maximum, not how numbers are shortened. In the last case the
  // single mode drops the maximum of 1.
  const std::vector<Case> cases = {
      {"", 50, 200, "50/200"},
      {R"(, "isSingle": true)", 7, 10, "7"},
      {R"(, "isBigCHN": true)", 12000, 50000,
       GameTool::getBigStrCHN(12000) + "/" + GameTool::getBigStrCHN(50000)},
      {R"(, "isBigEN": true)", 1500, 2000000,
       GameTool::getBigStrEN(1500) + "/" + GameTool::getBigStrEN(2000000)},
      {R"(, "isSingle": true, "isBigCHN": true)", 123456, 1, GameTool::getBigStrCHN(123456)},
  };
  for (const Case& c : cases) {
    ExpBar* bar = Make(c.modes);
    bar->setMax(c.max);
    bar->setValue(c.cur);
    EXPECT_EQ(bar->txt_p->GetText(), c.text) << c.modes;
  }
  EXPECT_NE(GameTool::getBigStrCHN(12000), "12000");  // the big form really differs
}

TEST_F(Bar, FullAndOverfullBarsStayInsideTheFrame) {
  ExpBar* bar = Make("");
  bar->setMax(30);
  bar->setValue(45);
  // 45 of 30 would be 444 wide; the width is held at the full 296.
  EXPECT_NEAR(bar->VisibleWidth(), 296, 1e-3);
  bar->hideP();
  EXPECT_FALSE(bar->txt_p->GetNode()->ActiveSelf());
}

// ---- Toggle group

TEST(ToggleGroupTest, SettingAnIndexTurnsThatTabOnAndReportsIt) {
  ConnectionScope listeners;
  UiScene scene;
  TemplateLibrary::Instance().Add("test#Tabs", Json(R"({
    "name": "tabs", "size": [600, 80],
    "components": [{"type": "ToggleGroup"}, {"type": "SToggleGroup"}],
    "children": [
      {"name": "t0", "pos": [-200, 0], "size": [180, 80], "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true}]},
      {"name": "t1", "pos": [0, 0], "size": [180, 80], "components": [{"type": "Image"}, {"type": "Toggle"}]},
      {"name": "t2", "pos": [200, 0], "size": [180, 80], "components": [{"type": "Image"}, {"type": "Toggle"}]}]
  })"));
  auto* tabs = scene.Instantiate("test#Tabs", scene.dialogLayer)->GetComponent<SToggleGroup>();
  std::vector<std::pair<bool, int>> heard;
  tabs->changeEvent.AddListener(listeners, [&](bool on, int i) { heard.emplace_back(on, i); });
  // The group's list of toggles is read only after a frame has run.
  scene.Frames(1);
  ASSERT_EQ(tabs->toggleAry.size(), 3u);

  tabs->setToggleIndex(2);
  EXPECT_TRUE(tabs->toggleAry[2]->IsOn());
  EXPECT_FALSE(tabs->toggleAry[0]->IsOn());
  ASSERT_FALSE(heard.empty());
  // Turning t0 off may be reported too, but the last report must be the tab that went on.
  EXPECT_EQ(heard.back(), (std::pair<bool, int>{true, 2}));

  heard.clear();
  scene.Tap(tabs->toggleAry[1]->GetNode());
  EXPECT_TRUE(tabs->toggleAry[1]->IsOn());
  // For a tap only the presence of the report is checked, not its place among the others.
  EXPECT_NE(std::find(heard.begin(), heard.end(), std::pair<bool, int>{true, 1}), heard.end());
}

// ---- Tween helpers and the bouncing hint

TEST(EffectToolTest, ScaleOnceThenCallBackAndNothingForHiddenViews) {
  UiScene scene;
  Node* view = scene.dialogLayer->CreateChild("icon", Node::Kind::Interface);
  int done = 0;
  EffectTool::ppScale(view, 0.2f, 0.25f, false, [&] { ++done; });
  float biggest = 1;
  // Twelve frames are 0.4 seconds: long enough to pass the peak of 1 + 0.2, too short to finish.
  // The callback must come within the 0.3 seconds that follow.
  for (int i = 0; i < 12; ++i) {
    scene.Frames(1);
    biggest = std::max(biggest, view->LocalScale().x);
  }
  EXPECT_NEAR(biggest, 1.2f, 1e-3);
  EXPECT_EQ(done, 0);
  scene.Seconds(0.3f);
  EXPECT_NEAR(view->LocalScale().x, 0.8f, 1e-3);  // ends small, as the hint's beat does
  EXPECT_EQ(done, 1);

  Node* hidden = scene.dialogLayer->CreateChild("hidden", Node::Kind::Interface);
  hidden->SetActive(false);
  EffectTool::ppMoveAnchorPosY(hidden, 10, 0.4f);
  EffectTool::ppScale(hidden, 0.1f, 0.5f, true);
  // An inactive view gets no tween from either helper, not even from the looping scale.
  EXPECT_EQ(Tweens::CountOf(hidden), 0);
}

TEST(EffectToolTest, BobsGoBackAndForthForever) {
  UiScene scene;
  Node* view = scene.dialogLayer->CreateChild("hand", Node::Kind::Interface);
  view->SetAnchoredPosition({0, 100});
  EffectTool::ppMoveAnchorPosY(view, 10, 0.4f);
  float highest = 100, lowest = 100;
  // Ninety frames are 3 seconds, enough for several bobs of 0.4 seconds each way. The view moves
  // between its starting height of 100 and 110, never below the start, and a single tween does all
  // of it.
  for (int i = 0; i < 90; ++i) {
    scene.Frames(1);
    highest = std::max(highest, view->AnchoredPosition().y);
    lowest = std::min(lowest, view->AnchoredPosition().y);
  }
  EXPECT_NEAR(highest, 110, 0.5);
  EXPECT_NEAR(lowest, 100, 0.5);
  EXPECT_EQ(Tweens::CountOf(view), 1);
}

TEST(PingpongTest, PlayShowsAndPulsesStopHides) {
  UiScene scene;
  Node* hint = scene.dialogLayer->CreateChild("pingpong", Node::Kind::Interface);
  hint->SetActive(false);
  auto* pp = hint->AddComponent<Pingpong>();
  pp->play();
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_TRUE(pp->isPlaying);
  // The start values lie outside the pulse's range of 0.9 to 1.1, so the first frame replaces
  // both.
  float biggest = 0, smallest = 2;
  for (int i = 0; i < 60; ++i) {
    scene.Frames(1);
    biggest = std::max(biggest, hint->LocalScale().x);
    smallest = std::min(smallest, hint->LocalScale().x);
  }
  EXPECT_NEAR(biggest, 1.1f, 0.01);
  EXPECT_NEAR(smallest, 0.9f, 0.01);
  pp->play();  // already playing: nothing more
  // A second tween would fight the first over the same scale, so the count has to stay at one.
  // Stopping removes the tween as well as hiding the hint.
  EXPECT_EQ(Tweens::CountOf(hint), 1);
  pp->stop();
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_EQ(Tweens::CountOf(hint), 0);
}

}  // namespace
