// Checked presses wait until their node can take the press, then act, and say why when it
// never can.
#include <gtest/gtest.h>

#include <functional>

#include "engine/play/Actionability.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/testing/TestDriver.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using nlohmann::json;

// Moves its node a little every frame, from code.
class Slider : public Behaviour {
 public:
  bool WantsUpdate() const override { return true; }
  void Update(float) override {
    GetNode()->SetAnchoredPosition(GetNode()->AnchoredPosition() + Vector2{3, 0});
  }
};

class ActionabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Register<Slider>("Slider");
    lib.SetStrict(true);
    lib.Add("prefab/test#Screen", json::parse(R"({
      "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Dialog", "children": [
          {"name": "box", "size": [400, 400], "children": [
            {"name": "btn_go", "size": [200, 80], "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "txt", "size": [10, 10], "pos": [150, 150], "components": [{"type": "Image"}]}
          ]}
        ]},
        {"name": "btn_under", "size": [100, 100], "pos": [0, 400],
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Prompt", "size": [300, 60], "pos": [0, 400], "children": [
          {"name": "txt", "size": [300, 60], "components": [{"type": "Image"}]}
        ]},
        {"name": "label", "size": [100, 40], "pos": [-250, -400], "components": [{"type": "Image"}]},
        {"name": "btn_off", "size": [100, 40], "pos": [250, -400],
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "btn_slide", "size": [100, 40], "pos": [0, -550],
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "Slider"}]},
        {"name": "btn_ball", "size": [60, 60], "pos": [-300, -250],
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "tap_area", "size": [100, 100], "pos": [250, -250],
         "components": [{"type": "Image"}, {"type": "Button"}]}
      ]})"));
    screen = lib.Instantiate("prefab/test#Screen", driver.Tree().Root());
    screen->Find("btn_off")->GetComponent<Button>()->interactable = false;
    screen->Find("tap_area")->GetComponent<Image>()->color.a = 0;  // drawn clear: a tap area
    driver.StepFrames(1);
    driver.SetStepTimeout(0.5);
  }
  int Clicks(const std::string& path) {
    auto counter = std::make_shared<int>(0);
    driver.Find(path)->GetComponent<Button>()->onClick.AddListener(scope,
                                                                   [counter] { ++*counter; });
    counters.push_back(counter);
    return static_cast<int>(counters.size()) - 1;
  }
  ConnectionScope scope;
  std::vector<std::shared_ptr<int>> counters;
  TestDriver driver;
  TemplateLibrary lib;
  Node* screen = nullptr;
};

// The dialog pops open from nothing; the tap waits for the opening to end, then clicks.
TEST_F(ActionabilityTest, ATapDuringADialogsOpeningWaitsThenActs) {
  const int go = Clicks("Dialog/box/btn_go");
  Node* box = screen->Find("Dialog/box");
  box->SetLocalScale({0, 0, 1});
  bool opened = false;
  Tweens::Scale(box, 1, 0.3f).OnComplete([&] { opened = true; });
  driver.StepFrames(1);
  EXPECT_EQ(actionability::WhyNotNow(driver, driver.Find("btn_go")), "dialog opening");
  std::string why;
  ASSERT_TRUE(driver.TapWhenReady("btn_go", &why)) << why;
  EXPECT_TRUE(opened);
  EXPECT_EQ(*counters[go], 1);
}

struct ReasonCase {
  const char* path;
  std::function<void(Node* screen)> setup;
  const char* reason;  // empty: the tap goes through and clicks
};

// Each check a press waits for, and what the step says when it never holds.
TEST_F(ActionabilityTest, ANodeThatNeverGetsReadyFailsWithTheReason) {
  const ReasonCase cases[] = {
      {"nothing/here", nullptr, "no node at \"nothing/here\""},
      {"btn_under", nullptr, "covered by Prompt/txt"},
      {"label", nullptr, "takes no press"},
      {"btn_off", nullptr, "takes no press"},
      {"btn_slide", nullptr, "still moving"},
      {"btn_go",
       [](Node* s) { s->Find("Dialog")->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       "dialog opening"},
      {"btn_go",
       [](Node* s) {
         s->Find("Dialog")->SetAnchoredPosition({5000, 0});
       },
       "not visible"},
      {"tap_area", nullptr, ""},
      // Rolling along its own track, the ball is meant to be hit while it moves.
      {"btn_ball", [](Node* s) { Tweens::AnchorPosX(s->Find("btn_ball"), 300, 5); }, ""},
  };
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.path);
    screen->Destroy();
    driver.StepFrames(1);
    screen = lib.Instantiate("prefab/test#Screen", driver.Tree().Root());
    screen->Find("btn_off")->GetComponent<Button>()->interactable = false;
    screen->Find("tap_area")->GetComponent<Image>()->color.a = 0;
    if (c.setup) c.setup(screen);
    driver.StepFrames(1);
    const int clicks =
        driver.Find(c.path) && driver.Find(c.path)->GetComponent<Button>() ? Clicks(c.path) : -1;
    const int64_t before = driver.Tree().FrameCount();
    std::string why;
    const bool tapped = driver.TapWhenReady(c.path, &why);
    EXPECT_EQ(why, c.reason);
    EXPECT_EQ(tapped, std::string(c.reason).empty());
    if (clicks >= 0) {
      EXPECT_EQ(*counters[clicks], tapped ? 1 : 0);
    }
    if (!tapped) {
      EXPECT_GE(driver.Tree().FrameCount() - before, 15) << "waited the 0.5 s";
    }
  }
}

// A press that reached something else than the node named fails the step, and lets go.
TEST_F(ActionabilityTest, APressThatLandsElsewhereFailsAndIsReleased) {
  // A cover that appears as the press comes in: the checks before it held.
  Node* cover = screen->CreateChild("late_cover", Node::Kind::Interface);
  cover->SetSizeDelta({750, 1334});
  cover->AddComponent<Image>();
  cover->SetActive(false);
  driver.GetApp().SetInputGate([cover](std::vector<InputEvent>& input) {
    for (const InputEvent& e : input)
      if (e.type == InputEvent::Type::PointerDown) cover->SetActive(true);
  });
  const int go = Clicks("Dialog/box/btn_go");
  std::string why;
  EXPECT_FALSE(driver.TapWhenReady("btn_go", &why));
  EXPECT_EQ(why, "the press landed on late_cover");
  EXPECT_EQ(*counters[go], 0);
  EXPECT_FALSE(driver.GetApp().Events().IsPointerDown(0));
}

}  // namespace
