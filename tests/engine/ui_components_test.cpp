// Interface components: the recycled list, scroll area, toggles, buttons, canvas groups,
// clips and fills as the draw pass sees them.
#include <gtest/gtest.h>

#include <string>

#include "RecordingRenderer.h"
#include "engine/app/App.h"
#include "engine/draw/DrawPass.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// Drives the interface components the way a player does and checks the resulting state, callbacks
// and recorded draw calls. The tests build nodes under one canvas, call the components directly or
// send pointer events through the event system at points converted from canvas to screen, and step
// the tree by this frame time where motion or animation matters. The draw tests run the draw pass
// into a recording renderer and compare its quads, clips and triangles with pixel positions worked
// out by hand. Nothing carries over between tests, because the fixture builds a new scene for each
// one.
constexpr float kDt = 1 / 30.f;

// Member order matters here. The event system is constructed from the tree, so the tree must be
// declared before it, and the listener scope comes first so that it is destroyed last, after the
// tree and its components. The constructor body may use the tree although it is declared further
// down, because all members are initialised before the body runs.
class UiTest : public ::testing::Test {
 protected:
  ConnectionScope scope_;  // owns the listeners the tests add
  UiTest() {
    canvas = tree.Root()->CreateChild("Canvas", Node::Kind::Interface);
    canvas->AddComponent<Canvas>();
  }
  // The node always gets an Image, so a box is something the draw pass can draw and a pointer can
  // hit. Tests that need a bare container call CreateChild instead, which keeps it out of the quad
  // counts.
  Node* Box(Node* parent, const std::string& name, Vector2 size, Vector2 pos = {}) {
    Node* n = parent->CreateChild(name);
    n->SetSize(size);
    n->SetAnchoredPosition(pos);
    n->AddComponent<Image>();
    return n;
  }
  // A vertical list 300 wide and 500 high, cells 300 × 100 with 10 spacing.
  ListView* MakeList(int count, int* fills = nullptr) {
    // Returns the list before its first Refresh, so a test can still change the template, columns
    // or callbacks and have the first cells made with those changes.
    Node* view = Box(canvas, "list", {300, 500});
    view->AddComponent<RectMask>();
    Node* content = view->CreateChild("content");
    Node* cell = Box(view, "cell", {300, 100});
    cell->CreateChild("label")->AddComponent<Text>();
    auto* list = view->AddComponent<ListView>();
    list->content = content;
    list->cellTemplate = cell;
    list->spacing = {0, 10};
    // The template is a child of the view itself, so it is switched off to keep it from showing as
    // an extra row.
    cell->SetActive(false);
    // The count is captured by value and stays fixed for this callback; a test whose count changes
    // has to install its own function.
    list->SetItemCountFunc([count] { return count; });
    // The counter pointer is copied into the callback, so the int it points to must outlive the
    // list's refills. Null means no counting.
    list->SetUpdateFunc([fills](Node* c, int i) {
      c->Find("label")->GetComponent<Text>()->SetText("item " + std::to_string(i));
      if (fills) ++*fills;
    });
    return list;
  }
  // Canvas points are measured from the centre with y up, so (0, 0) is the middle of the screen.
  Vector2 Screen(Vector2 canvasPos) const { return tree.GetCamera().CanvasToScreen(canvasPos); }

  SceneTree tree;
  EventSystem events{tree};
  Node* canvas;
};

TEST_F(UiTest, RecycledListOfAThousandKeepsOnlyTheVisibleCells) {
  int fills = 0;
  ListView* list = MakeList(1000, &fills);
  list->Refresh();
  EXPECT_EQ(list->ItemCount(), 1000);
  // Each row takes 110 with its spacing, but the last one has no gap after it: 1000 × 110 − 10 =
  // 109990.
  EXPECT_NEAR(list->content->Size().y, 1000 * 110 - 10, 1e-3);
  // 500 high with a 110 step: rows 0..4 are in view.
  EXPECT_EQ(list->VisibleRange(), (std::pair<int, int>{0, 4}));
  EXPECT_EQ(list->ActiveCellCount(), 5);
  // Six is the most rows a 500 high window can touch with this step: at offset 95, for example,
  // the end of row 0 and the start of row 5 (at 550) are both inside 95..595.
  EXPECT_LE(list->CreatedCellCount(), 6);
  EXPECT_EQ(fills, 5);
  EXPECT_EQ(list->CellFor(3)->Find("label")->GetComponent<Text>()->GetText(), "item 3");

  list->ScrollToIndex(500);
  EXPECT_EQ(list->VisibleRange().first, 500);
  EXPECT_LE(list->ActiveCellCount(), 6);
  EXPECT_LE(list->CreatedCellCount(), 7);  // cells are reused, not made anew
  Node* c = list->CellFor(500);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Find("label")->GetComponent<Text>()->GetText(), "item 500");
  EXPECT_EQ(list->CellFor(3), nullptr);
  // The cell for 500 sits at the top of the view.
  Vector2 top = c->LocalToWorld({0, c->LocalRect().YMax()});
  // The view is 500 high with its origin in the middle, so its top edge is at local y 250.
  Vector2 viewTop = list->GetNode()->LocalToWorld({0, 250});
  EXPECT_NEAR(top.y, viewTop.y, 1e-4);

  // The furthest offset is 109990 − 500 = 109490, which leaves rows 995 to 999 in view, the first
  // of them cut off at the top.
  list->ScrollToIndex(5000);  // past the end: the last rows fill the view
  EXPECT_EQ(list->VisibleRange().second, 999);
  EXPECT_EQ(list->CellFor(999)->Find("label")->GetComponent<Text>()->GetText(), "item 999");
}

TEST_F(UiTest, RefreshRefillsAfterTheCountChanges) {
  int count = 3;
  ListView* list = MakeList(0);
  // Replaces the fixed count from MakeList with one read through a reference, so the assignments
  // below take effect at the next Refresh.
  list->SetItemCountFunc([&] { return count; });
  std::vector<int> recycled;
  list->SetRecycleFunc([&](Node*, int i) { recycled.push_back(i); });
  list->Refresh();
  EXPECT_EQ(list->ActiveCellCount(), 3);
  count = 1;
  list->Refresh();
  EXPECT_EQ(list->ActiveCellCount(), 1);
  // The range is inclusive at both ends, so {0, 0} means one row, not none.
  EXPECT_EQ(list->VisibleRange(), (std::pair<int, int>{0, 0}));
  // Going from three rows to one has to hand cells back through the recycle callback. Only the
  // fact that it ran is checked, not which indices it got.
  EXPECT_FALSE(recycled.empty());
  count = 0;
  list->Refresh();
  EXPECT_EQ(list->ActiveCellCount(), 0);
}

TEST_F(UiTest, GridListPlacesCellsInColumns) {
  ListView* list = MakeList(12);
  list->columns = 4;
  // Four columns of 75 fill the 300 wide view exactly. Twelve items make three rows, 3 × 110 − 10
  // = 320 high, so all of them fit in 500.
  list->cellSize = {75, 100};
  list->Refresh();
  EXPECT_EQ(list->VisibleRange(), (std::pair<int, int>{0, 11}));
  Node* a = list->CellFor(0);
  Node* b = list->CellFor(1);
  Node* e = list->CellFor(4);
  // World units are 100 canvas units each: one column of 75 is 0.75, and one row with its spacing,
  // 110, is 1.10. Item 4 is the first of the second row, straight below item 0.
  EXPECT_NEAR(b->WorldPosition().x - a->WorldPosition().x, 0.75f, 1e-4);
  EXPECT_NEAR(a->WorldPosition().y - e->WorldPosition().y, 1.10f, 1e-4);
}

TEST_F(UiTest, DraggingTheListScrollsItAndShowsNewCells) {
  ListView* list = MakeList(100);
  list->Refresh();
  Vector2 from = Screen({0, -100});
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerDown, from));
  for (int i = 1; i <= 10; ++i) {
    events.Handle(InputEvent::Pointer(InputEvent::Type::PointerMove, from + Vector2{0, 33.f * i}));
    // Stepping between moves lets time pass during the drag, so the list has a speed to glide with
    // after the release.
    tree.Step(kDt);
  }
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerUp, from + Vector2{0, 330}));
  EXPECT_NEAR(list->ScrollOffset().y, 330, 1);
  // Row 3 starts at 3 × 110 = 330 and row 2 ends at 320, so the first row is still 3 if the offset
  // is off by the tolerance of 1.
  EXPECT_EQ(list->VisibleRange().first, 3);
  tree.Step(kDt);
  EXPECT_GT(list->ScrollOffset().y, 330);  // a flick glides on…
  // 150 steps are five seconds. The speed is compared with exactly 0, so the list must come to a
  // real stop and not just slow down for ever.
  for (int i = 0; i < 150; ++i) tree.Step(kDt);
  EXPECT_EQ(list->Velocity().y, 0);  // …then stops
}

// Rows as the game's lists make them: a picture that takes no presses and a button on the
// right. Wherever the pointer goes down on the list (the button, the row's picture, the gap
// between rows), a drag scrolls it and clicks nothing; the wheel scrolls it too; a press that
// stays put still clicks the button.
TEST_F(UiTest, ListScrollsFromAnywhereOnItAndItsButtonsStillClick) {
  ListView* list = MakeList(20);
  // With both pictures ignoring the pointer, a press on a row's picture or in a gap can only land
  // if the list takes it by some other way than its images.
  list->GetNode()->GetComponent<Image>()->raycastTarget = false;
  list->cellTemplate->GetComponent<Image>()->raycastTarget = false;
  // Added to the template before the first Refresh, so the cells made from it carry the button.
  Node* button = Box(list->cellTemplate, "btn", {100, 60}, {90, 0});
  button->AddComponent<Button>()->clickSound.clear();
  int clicks = 0;
  list->SetUpdateFunc([&](Node* c, int) {
    auto* b = c->Find("btn")->GetComponent<Button>();
    // Cells are reused and refilled, so this runs repeatedly for the same button. Without clearing
    // first, the listeners would pile up and one tap would count several clicks.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(scope_, [&] { ++clicks; });
  });
  list->Refresh();
  // The cases rely on this value: a move of 8 must stay a press, and one of 80 must become a drag.
  ASSERT_EQ(events.dragThreshold, 10);
  // One gesture and its expected outcome. A non-zero wheel value selects the wheel path and leaves
  // the drag distance unused.
  struct Case {
    const char* what;
    Vector2 at;      // canvas point where the pointer goes down (the list's centre is 0, 0)
    float moveBy;    // screen pixels upwards, in steps of 4; 0: press and release in place
    float wheel;     // wheel steps instead of a press (up positive)
    float scrolled;  // the content follows the pointer from the press on
    int clicks;
  };
  // Row 1 spans canvas y 140..40 (rows 100 high, 10 apart, from the top at 250).
  const Case cases[] = {
      {"drag from a row's button", {90, 90}, 80, 0, 80, 0},
      {"drag from a row's picture", {-90, 90}, 80, 0, 80, 0},
      {"drag from the gap between rows", {-90, 35}, 80, 0, 80, 0},
      {"press on a button, moved less than the threshold", {90, 90}, 8, 0, 0, 1},
      {"tap on a button", {90, 90}, 0, 0, 0, 1},
      {"wheel down over a row's picture", {-90, 90}, 0, -2, 2 * 40, 0},
      {"wheel down over a button", {90, 90}, 0, -1, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one list, so offset, movement and click count go back to zero before each.
    // Inertia is off because a glide after the release would move the offset away from the exact
    // drag distance.
    list->SetScrollOffset({0, 0});
    list->StopMovement();
    list->inertia = false;
    clicks = 0;
    const Vector2 from = Screen(c.at);
    ASSERT_TRUE(events.Raycast(from).node) << "nothing takes the press";
    if (c.wheel != 0) {
      InputEvent wheel = InputEvent::Pointer(InputEvent::Type::Wheel, from);
      wheel.wheel = c.wheel;
      events.Handle(wheel);
    } else {
      events.Handle(InputEvent::Pointer(InputEvent::Type::PointerDown, from));
      Vector2 at = from;
      // With a distance of 0 the loop is skipped and the release happens at the press point, which
      // makes it a tap. A distance of 8 sends moves at 4 and 8, both under the threshold.
      for (float moved = 4; moved <= c.moveBy; moved += 4) {
        at = from + Vector2{0, moved};
        events.Handle(InputEvent::Pointer(InputEvent::Type::PointerMove, at));
        tree.Step(kDt);
      }
      events.Handle(InputEvent::Pointer(InputEvent::Type::PointerUp, at));
    }
    tree.Step(kDt);
    EXPECT_NEAR(list->ScrollOffset().y, c.scrolled, 1);
    EXPECT_EQ(clicks, c.clicks);
  }
  // A press beside the list does not land on it.
  EXPECT_EQ(events.Raycast(Screen({200, 0})).node, nullptr);
}

TEST_F(UiTest, ScrollAreaStaysInBoundsAndFollowsItsText) {
  Node* view = Box(canvas, "scroll", {400, 200});
  Node* content = view->CreateChild("content");
  // Anchored along the view's top edge with its pivot at the top, the content takes the view's
  // width and grows downwards as the text gets taller.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 50});
  auto* text = content->AddComponent<Text>();
  text->fontSize = 20;
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  text->SetText(std::string(40, 'a') + "\n" + std::string(40, 'b') +
                "\nline\nline\nline\nline\nline\nline\nline\nline");
  // No frame is stepped in this test, so the fitter is run by hand before the height is read.
  fitter->Refresh();
  float h = content->Size().y;
  EXPECT_GT(h, 200);  // taller than the view: scrollable
  scroll->ScrollToBottom();
  EXPECT_NEAR(scroll->ScrollOffset().y, h - 200, 1e-3);
  // The normalised position runs against the offset: 0 is the bottom and 1 the top, while the
  // offset is 0 at the top and grows downwards.
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4);
  scroll->SetScrollOffset({0, -500});  // clamped
  EXPECT_NEAR(scroll->ScrollOffset().y, 0, 1e-4);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  Node* tabs = canvas->CreateChild("tabs");
  auto* group = tabs->AddComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    Node* n = Box(tabs, "tab" + std::to_string(i), {100, 50}, {i * 120.f, 0});
    Node* mark = n->CreateChild("mark");
    auto* tog = n->AddComponent<Toggle>();
    tog->graphic = mark;
    // The group is joined before the listener is added, so the log holds only the changes made
    // after the setup.
    tog->SetGroup(group);
    // The index is captured by value because the loop variable is gone by the time the callback
    // runs.
    tog->onValueChanged.AddListener(
        scope_, [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    t.push_back(tog);
  }
  t[0]->SetIsOn(true);
  t[2]->SetIsOn(true);
  EXPECT_FALSE(t[0]->IsOn());
  EXPECT_TRUE(t[2]->IsOn());
  // The group switches the old one off before the new one reports.
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
  EXPECT_TRUE(t[2]->graphic->ActiveSelf());
  EXPECT_FALSE(t[0]->graphic->ActiveSelf());
  // Clicking the one that is on does not switch it off.
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerDown, Screen({240, 0})));
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerUp, Screen({240, 0})));
  EXPECT_TRUE(t[2]->IsOn());
  // The tabs are 100 wide and 120 apart, so x 120 is the middle of tab 1, which covers 70 to 170.
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerDown, Screen({120, 0})));
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerUp, Screen({120, 0})));
  EXPECT_TRUE(t[1]->IsOn());
  EXPECT_EQ(group->FirstOn(), t[1]);
}

TEST_F(UiTest, ButtonClicksPlayTheSoundHookAndPulse) {
  Node* b = Box(canvas, "btn", {200, 80});
  auto* button = b->AddComponent<Button>();
  int clicks = 0;
  std::vector<std::string> sounds;
  AppConfig config;
  config.useDeviceSensor = false;
  // The button is never handed this app, so the sound has to reach the hook through shared state.
  // The app is declared after the sound list its hook writes to, and so is destroyed before it.
  App app(config);
  app.SetClickSoundHook([&](const std::string& key) { sounds.push_back(key); });
  button->onClick.AddListener(scope_, [&] { ++clicks; });
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerDown, Screen({0, 0})));
  // Three steps are a tenth of a second, enough for the scale to drop; the ten after the release
  // give it a third of a second to return to exactly 1.
  for (int i = 0; i < 3; ++i) tree.Step(kDt);
  EXPECT_LT(b->LocalScale().x, 0.95f);  // pressed in
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerUp, Screen({0, 0})));
  for (int i = 0; i < 10; ++i) tree.Step(kDt);
  EXPECT_FLOAT_EQ(b->LocalScale().x, 1);  // sprung back
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, (std::vector<std::string>{"audio/click"}));
}

TEST_F(UiTest, CanvasGroupThatIsNotInteractableSilencesButtons) {
  Node* panel = canvas->CreateChild("panel");
  panel->SetSize({750, 1334});
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* button = Box(panel, "btn", {200, 80})->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener(scope_, [&] { ++clicks; });
  // The flag is set on the parent panel, so the button below it has to take its state from the
  // group above.
  group->interactable = false;
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerDown, Screen({0, 0})));
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerUp, Screen({0, 0})));
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  // Calls the button directly instead of sending a pointer, to show that it reacts again once the
  // group allows it.
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DrawPassOrdersClipsFadesAndCulls) {
  RecordingRenderer r;
  // Fits the camera to the recorder's target, since the expected values below are pixels on a 750
  // × 1334 target with its centre at (375, 667).
  tree.GetCamera().Fit(r.TargetWidth(), r.TargetHeight());
  Node* world = tree.Root()->CreateChild("ground");
  auto* sr = world->AddComponent<SpriteRenderer>();
  Sprite s;
  s.width = 200;
  s.height = 100;
  sr->SetSprite(s);
  Node* back = Box(canvas, "back", {750, 1334});
  back->GetComponent<Image>()->color = {10, 20, 30, 255};
  Node* faded = canvas->CreateChild("faded");
  faded->SetSize({750, 1334});
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Box(faded, "half", {100, 100});
  Node* clip = Box(canvas, "clip", {100, 100}, {0, 300});
  clip->AddComponent<RectMask>();
  Box(clip, "clipped", {300, 50});
  Box(canvas, "parked", {100, 100}, {10000, 10000});  // a hidden dialog's spot

  DrawPass::Stats stats = DrawPass::Render(tree, r);
  // Ground, back, half, clip and clipped make five. The faded node has no image, and the parked
  // box is culled. The assertion also guards the indexing below.
  ASSERT_EQ(r.quads.size(), 5u);
  // World first: 2 × 1 world units = 200 × 100 pixels round the screen centre.
  EXPECT_NEAR(r.quads[0].corners[0].x, 275, 1e-3);
  EXPECT_NEAR(r.quads[0].corners[0].y, 617, 1e-3);
  EXPECT_NEAR(r.quads[0].corners[2].x, 475, 1e-3);
  EXPECT_EQ(r.quads[1].tint.r, 10);    // then the interface, in tree order
  // 255 × 0.5 is 127.5, which rounds up to 128.
  EXPECT_EQ(r.quads[2].tint.a, 128);   // halved by the canvas group
  EXPECT_EQ(r.quads[4].clipDepth, 1);  // inside the clip
  ASSERT_EQ(r.clips.size(), 1u);
  EXPECT_EQ(r.clips[0].w, 100);
  // The clip's centre is 300 above the middle of the screen and its top edge 50 higher still,
  // which gives 317 on the target.
  EXPECT_EQ(r.clips[0].y, 667 - 300 - 50);  // y down on the target
  EXPECT_EQ(stats.quadsCulled, 1);          // the parked one
}

// Origin picks the side the fill grows from: 0 is left or bottom, 1 is right or top.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  // expected covered rectangle in target pixels (x0, x1, y0, y1) for a 200 × 100 image
  float x0, x1, y0, y1;
};

// Joins the scene fixture with the parameter, so each case renders in a fresh tree and its single
// bar is the only quad.
class FillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FilledImagesDrawTheirShare) {
  const FillCase& c = GetParam();
  RecordingRenderer r;
  Node* bar = Box(canvas, "bar", {200, 100});
  auto* img = bar->GetComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->SetFillAmount(c.amount);
  DrawPass::Render(tree, r);
  ASSERT_EQ(r.quads.size(), 1u) << c.name;
  // Corners start at the top left with y down and go round: corner 1 shares the top edge and gives
  // the right side, corner 3 shares the left edge and gives the bottom.
  EXPECT_NEAR(r.quads[0].corners[0].x, c.x0, 1e-3) << c.name;
  EXPECT_NEAR(r.quads[0].corners[1].x, c.x1, 1e-3) << c.name;
  EXPECT_NEAR(r.quads[0].corners[0].y, c.y0, 1e-3) << c.name;
  EXPECT_NEAR(r.quads[0].corners[3].y, c.y1, 1e-3) << c.name;
}

// The full bar covers x 275..475 and y 617..717. A quarter from the left ends at 275 + 50 = 325,
// and a fifth from the top ends at 617 + 20 = 637. The lambda turns each case's name into the test
// name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"left_quarter", Image::FillMethod::Horizontal, 0, 0.25f, 275, 325, 617, 717},
        FillCase{"right_half", Image::FillMethod::Horizontal, 1, 0.5f, 375, 475, 617, 717},
        FillCase{"bottom_half", Image::FillMethod::Vertical, 0, 0.5f, 275, 475, 667, 717},
        FillCase{"top_fifth", Image::FillMethod::Vertical, 1, 0.2f, 275, 475, 617, 637}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiTest, RadialFillSweepsWithTriangles) {
  RecordingRenderer r;
  auto* img = Box(canvas, "ring", {100, 100})->GetComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  img->SetFillAmount(0.3f);
  DrawPass::Render(tree, r);
  EXPECT_EQ(r.quads.size(), 0u);
  // 0.3 of a turn is 108°. The sweep passes the corner at 45° but not the next at 135°, so the
  // shape needs just two triangles from the centre.
  EXPECT_EQ(r.triangles, 2);  // top to the upper-right corner, then on to 108°
  img->SetFillAmount(0);
  DrawPass::Render(tree, r);
  // The count falls back to 0, so it covers the latest render only and does not add up over both.
  EXPECT_EQ(r.triangles, 0);
}

TEST_F(UiTest, NativeSizeAndSlicedBorders) {
  RecordingRenderer r;
  Node* n = Box(canvas, "panel", {10, 10});
  auto* img = n->GetComponent<Image>();
  Sprite s;
  s.width = 120;
  s.height = 80;
  img->SetSprite(s, "ui", "panel_bg");
  img->SetNativeSize();
  EXPECT_EQ(n->Size(), (Vector2{120, 80}));
  img->type = Image::Type::Sliced;
  img->border[0] = img->border[1] = img->border[2] = img->border[3] = 20;
  // Larger than the two 20 wide borders on each axis, so the middle strips keep a size (360 × 260)
  // and all nine parts are drawn: four corners, four edges and the centre.
  n->SetSize({400, 300});
  DrawPass::Render(tree, r);
  EXPECT_EQ(r.quads.size(), 9u);
}

}  // namespace
