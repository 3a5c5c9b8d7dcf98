// The test driver plays through real pointer events, and the demo screen is drawn from its
// template into a PNG.
#include <gtest/gtest.h>

#include "support/OffscreenArt.h"
#include "support/ScreenPixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "engine/art/SpriteLibrary.h"
#include "engine/input/HitArea.h"
#include "engine/resources/FileSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/testing/DemoView.h"
#include "engine/testing/TestDriver.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

// A long-press button in the manner of the game's widgets: a delayed call on press.
class HoldCounter : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  int longPresses = 0;
  int taps = 0;
  // Each press clears the flag and starts a half-second countdown; whether the release comes
  // before or after it decides between tap and long press.
  void OnPointerDown(PointerEvent&) override {
    fired_ = false;
    timer_ = StartCoroutine(TimerDelay::DelayToInvoke(
        [this] {
          // Set so that the release ending a long press is not counted as a tap too.
          fired_ = true;
          ++longPresses;
        },
        0.5f));
  }
  void OnPointerUp(PointerEvent&) override {
    // An early release cancels the pending call; otherwise it would fire later and count a long
    // press after the finger had gone.
    StopCoroutine(timer_);
    if (!fired_) ++taps;
  }

 private:
  TaskHandle timer_;
  bool fired_ = false;
};

// A world object dragged around by the pointer.
class Draggable : public Behaviour, public IDragHandler {
 public:
  // The node's origin jumps to the pointer, with no grab offset kept, so a drag ends exactly where
  // the pointer does.
  void OnDrag(PointerEvent& e) override { GetNode()->SetWorldPosition(e.worldPosition); }
};

class DriverTest : public ::testing::Test {
 protected:
  ConnectionScope scope_;  // owns the listeners the tests add
  void SetUp() override {
    // The template below names this component by its string, so it has to be registered before
    // Instantiate.
    ComponentRegistry::Register<HoldCounter>("HoldCounter");
    lib.SetStrict(true);
    // "parked" lies far outside the 750×1334 screen. "cover" and "covered" share one position, and
    // "covered" has no component to take a hit, so a tap there goes to the cover's Image.
    lib.Add("prefab/test#Screen", json::parse(R"({
      "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Panel", "children": [
          {"name": "btn_ok", "size": [200, 80], "pos": [0, -200],
           "components": [{"type": "Image"}, {"type": "Button"}],
           "children": [{"name": "txt", "components": [{"type": "Text", "text": "<color=#ffffff>确定</color>"}]}]},
          {"name": "btn_hold", "size": [200, 80], "pos": [0, 200],
           "components": [{"type": "Image"}, {"type": "HoldCounter"}]},
          {"name": "parked", "size": [300, 300], "pos": [10000, 10000], "components": [{"type": "Image"}]},
          {"name": "cover", "size": [750, 200], "pos": [0, 500], "components": [{"type": "Image"}]},
          {"name": "covered", "size": [100, 100], "pos": [0, 500]}
        ]}
      ]})"));
    screen = lib.Instantiate("prefab/test#Screen", driver.Tree().Root());
    // Components start during a frame, so one is run before a test touches the screen.
    driver.StepFrames(1);
  }
  TestDriver driver;
  TemplateLibrary lib;
  Node* screen = nullptr;
};

TEST_F(DriverTest, TapsButtonsByPathThroughPointerEvents) {
  int clicks = 0;
  // The callback refers to a local variable, so no tap may be sent once the test body has
  // returned.
  screen->Find("Panel/btn_ok")->GetComponent<Button>()->onClick.AddListener(scope_, [&] {
    ++clicks;
  });
  EXPECT_TRUE(driver.Tap("Panel/btn_ok"));  // a path that ends the full one
  EXPECT_TRUE(driver.Tap("Screen/Panel/btn_ok"));
  // The short and the full path lead to the same button, so both taps land in one counter.
  EXPECT_EQ(clicks, 2);
  // The path names the button, yet the text comes from its child "txt", with the colour tags
  // removed.
  EXPECT_EQ(driver.ReadText("btn_ok"), "确定");
}

TEST_F(DriverTest, ReportsWhatIsVisibleAndWhatIsCovered) {
  EXPECT_TRUE(driver.IsVisible("btn_ok"));
  EXPECT_FALSE(driver.IsVisible("parked"));  // parked far off-screen like a hidden dialog
  screen->Find("Panel/btn_ok")->SetActive(false);
  EXPECT_FALSE(driver.IsVisible("btn_ok"));
  // The node is active and on screen, so being visible is not enough: the topmost hit at its
  // position must be its own.
  EXPECT_FALSE(driver.IsHittable("covered"));
  EXPECT_FALSE(driver.Tap("covered"));  // the tap lands on the cover instead
  EXPECT_EQ(driver.Find("nothing/here"), nullptr);
}

TEST_F(DriverTest, HoldingLongEnoughIsALongPressAndShortIsATap) {
  auto* hold = screen->Find("Panel/btn_hold")->GetComponent<HoldCounter>();
  // One second is twice the threshold, yet the call fires once per press, not repeatedly.
  driver.Hold("btn_hold", 1.0);
  EXPECT_EQ(hold->longPresses, 1);
  EXPECT_EQ(hold->taps, 0);
  // The counts carry over from the hold above, so longPresses staying at 1 shows that this short
  // press added none.
  driver.Tap("btn_hold");
  EXPECT_EQ(hold->longPresses, 1);
  EXPECT_EQ(hold->taps, 1);
}

TEST_F(DriverTest, DragsWorldObjectsAndStepsGameTime) {
  Node* ball = driver.Tree().Root()->CreateChild("ball");
  ball->SetLocalPosition({-2, 3, 0});
  // The ball has no Image, so the hit area is what lets the pointer find it.
  ball->AddComponent<HitArea>()->radius = 0.5f;
  ball->AddComponent<Draggable>();
  // At 100 pixels a unit, x goes from -2 to -2 + 1.5 = -0.5 and y from 3 to 3 - 3 = 0; a negative
  // y moves down.
  driver.Drag("ball", {150, -300}, 10);  // screen pixels: 1.5 × 3 world units here
  EXPECT_NEAR(driver.WorldPosition("ball").x, -0.5f, 1e-3);
  EXPECT_NEAR(driver.WorldPosition("ball").y, 0.0f, 1e-3);
  // Setup and the drag have already advanced the clock, so the check compares the difference, not
  // the total.
  double before = driver.Tree().Time();
  driver.StepSeconds(0.5);
  EXPECT_NEAR(driver.Tree().Time() - before, 0.5, 1e-6);
}

TEST_F(DriverTest, AccelerationIsScripted) {
  driver.SetAcceleration({0, 0.95f, 0});
  EXPECT_EQ(Accelerometer::Current(), (Vector3{0, 0.95f, 0}));
}

// The demo screen, from assets/prefab/demo/Demo.json, drawn off-screen with the generated
// art and the system fonts.
TEST(DemoScreenTest, DrawsTheDemoTemplateIntoAPng) {
  TestDriver::Options o;
  // The screenshot needs a renderer that really draws; where none can be made, the test is skipped
  // rather than failed.
  o.offscreen = true;
  TestDriver driver(o);
  Renderer* renderer = driver.GetApp().GetRenderer();
  if (!renderer) GTEST_SKIP() << "no off-screen renderer on this machine";
  // The art is set up and DemoView registered before the template is instantiated, as the template
  // relies on both.
  OffscreenArt art(*renderer, {"ui", "pet", "effect"});
  DemoView::Register();
  TemplateLibrary lib;
  lib.SetDirectory(PETNEST_ASSETS_DIR);
  lib.SetStrict(true);
  Node* demo = lib.Instantiate("prefab/demo#Demo", driver.Tree().Root());
  driver.StepFrames(15);

  auto* view = demo->GetComponent<DemoView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->list, nullptr);
  EXPECT_EQ(view->list->ItemCount(), 1000);
  // The list keeps cells just for the rows near its view: at most 7 for 1000 items.
  EXPECT_LE(view->list->ActiveCellCount(), 7);
  EXPECT_TRUE(driver.Tap("btn_ok"));
  EXPECT_EQ(driver.ReadText("counter"), "已点击 1 次");
  // Dragging up by 400 pixels scrolls the list forward, so its first visible row is no longer 0.
  driver.Drag("list", {0, 400}, 12);
  EXPECT_GT(view->list->VisibleRange().first, 0);
  driver.StepFrames(10);

  auto file = std::filesystem::path(PETNEST_BINARY_DIR) / "engine_demo.png";
  // Removing the old picture first keeps one from an earlier run from passing as this one.
  std::filesystem::remove(file);
  ASSERT_TRUE(driver.Screenshot(file.string()));
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 750);
  EXPECT_EQ(png->h, 1334);
  // A game screen, not a blank one: many different colours.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
  // The surface was converted to 32 bits a pixel so that each pixel is one integer here. Sampling
  // every seventh column and row gives 108 × 191 = 20,628 pixels, enough to tell a drawn screen
  // from a blank one.
  std::set<uint32_t> colours;
  auto* px = static_cast<uint32_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; y += 7)
    for (int x = 0; x < rgba->w; x += 7) colours.insert(px[y * (rgba->pitch / 4) + x]);
  EXPECT_GT(colours.size(), 200u);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  // The tapped button is drawn where it stands, in its own picture.
  const ScreenPixels shot = ScreenPixels::Load(file.string());
  Node* button = FindActive(demo, "btn_ok");
  ASSERT_NE(button, nullptr);
  // The camera is passed in because the button's place in the picture depends on how its node is
  // projected.
  EXPECT_TRUE(HoldsItsSpriteColours(shot, *button, *renderer, driver.Tree().GetCamera()));
  EXPECT_TRUE(art.Sprites().Misses().empty());
  // The instance is shared by the whole process, so it is cleared before this test's art and
  // renderer are destroyed and later tests start without it.
  TextEngine::SetInstance(nullptr);
}

}  // namespace
