// Hit testing and pointer event delivery: topmost wins, interface before world, canvas
// groups and clips, press/click/drag with the drag threshold.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Acceleration.h"
#include "engine/input/EventSystem.h"
#include "engine/input/HitArea.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

// One log for all recording handlers, so a test can check the order of events across different
// nodes. It outlives each test, which is why the fixture empties it first.
std::vector<std::string> g_events;

// Records every pointer event it gets, tagged with its node's name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerExitHandler {
 public:
  void OnPointerDown(PointerEvent&) override { Log("down"); }
  void OnPointerUp(PointerEvent&) override { Log("up"); }
  void OnPointerClick(PointerEvent&) override { Log("click"); }
  void OnBeginDrag(PointerEvent&) override { Log("begin"); }
  void OnDrag(PointerEvent& e) override {
    Log("drag");
    // Only drag events write this, so after a test it holds the position of the last drag.
    lastWorld = e.worldPosition;
  }
  void OnEndDrag(PointerEvent&) override { Log("end"); }
  void OnPointerExit(PointerEvent&) override { Log("exit"); }
  Vector3 lastWorld;

 private:
  // Entries read like "pad.down": the node's name, a dot, then the event.
  void Log(const char* what) { g_events.push_back(GetNode()->Name() + "." + what); }
};

// Only drags (a scroll area).
class DragOnly : public Behaviour,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEvent&) override { g_events.push_back(GetNode()->Name() + ".begin"); }
  void OnDrag(PointerEvent&) override { g_events.push_back(GetNode()->Name() + ".drag"); }
  void OnEndDrag(PointerEvent&) override { g_events.push_back(GetNode()->Name() + ".end"); }
};

// Presses and clicks, no drags (a button).
class Pressable : public Behaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEvent&) override { g_events.push_back(GetNode()->Name() + ".down"); }
  void OnPointerUp(PointerEvent&) override { g_events.push_back(GetNode()->Name() + ".up"); }
  void OnPointerClick(PointerEvent&) override { g_events.push_back(GetNode()->Name() + ".click"); }
};

// Only clicks.
class ClickOnly : public Behaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEvent&) override { g_events.push_back(GetNode()->Name() + ".click"); }
};

// Tests build nodes with Canvas and Box, feed pointer events through Send or Tap, then compare
// g_events or ask Raycast directly. Positions are given in canvas units with (0, 0) at the middle
// of the screen.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }

  // Inside the fixture this method hides the component class of the same name, so the class has to
  // be written as ::Canvas.
  Node* Canvas(const std::string& name, int order = 0) {
    Node* c = tree.Root()->CreateChild(name, Node::Kind::Interface);
    c->AddComponent<::Canvas>()->sortingOrder = order;
    return c;
  }
  // A 100 × 100 picture at anchored (x, y).
  Node* Box(Node* parent, const std::string& name, float x = 0, float y = 0) {
    Node* n = parent->CreateChild(name);
    n->SetSize({100, 100});
    n->SetAnchoredPosition({x, y});
    // The picture is what makes the node a raycast target; a node created without one is not hit
    // itself.
    n->AddComponent<Image>();
    return n;
  }
  Vector2 Screen(Vector2 canvas) const { return tree.GetCamera().CanvasToScreen(canvas); }
  // The id tells pointers apart: a press and its release must carry the same one.
  void Send(InputEvent::Type t, Vector2 canvasPos, int id = 0) {
    events.Handle(InputEvent::Pointer(t, Screen(canvasPos), id));
  }
  // Press and release fall on the same point with no move between them, so the drag threshold
  // plays no part.
  void Tap(Vector2 p) {
    Send(InputEvent::Type::PointerDown, p);
    Send(InputEvent::Type::PointerUp, p);
  }

  SceneTree tree;
  // Built from the tree, so it must stay declared after it: members are constructed in this order
  // and destroyed in reverse.
  EventSystem events{tree};
};

using Log = std::vector<std::string>;

TEST_F(InputTest, CanvasCoversTheScreenAtOneHundredUnitsPerWorldUnit) {
  Node* c = Canvas("ui");
  EXPECT_FLOAT_EQ(tree.GetCamera().CanvasToWorldScale(), 0.01f);
  // At 0.01 world units per canvas unit, 1334 units are 13.34 world units, twice the orthographic
  // size of 6.67.
  EXPECT_EQ(c->Size(), (Vector2{750, 1334}));
  Node* b = Box(c, "b", 150, -200);
  EXPECT_NEAR(b->WorldPosition().x, 1.5f, 1e-5);
  EXPECT_NEAR(b->WorldPosition().y, -2.0f, 1e-5);
  // Another screen aspect under the start-up rule keeps 100 units per world unit.
  tree.GetCamera().Fit(1080, 2340);
  // The narrower screen needs a taller view to keep the width: 750/1334 = 0.562 and 1080/2340 =
  // 0.462, and their ratio is 1.218. The size becomes about 8.12, and the visible width stays 7.5
  // world units.
  EXPECT_NEAR(tree.GetCamera().OrthographicSize(), 6.67f * 1.218f, 0.01f);
  EXPECT_NEAR(tree.GetCamera().CanvasToWorldScale(), 0.01f, 1e-6);
}

TEST_F(InputTest, TopmostTargetWinsAndLaterCanvasesAreAbove) {
  Node* low = Canvas("low", 0);
  Node* high = Canvas("high", 5);
  Box(low, "under");
  Box(low, "over");  // later sibling: drawn above "under"
  EXPECT_EQ(events.Raycast(Screen({0, 0})).node->Name(), "over");
  // Centred at x = 40 and 100 wide, it covers -10 to 90. The point 0 lies in both boxes, while -45
  // lies only in "over", which covers -50 to 50.
  Box(high, "top", 40, 0);
  EXPECT_EQ(events.Raycast(Screen({0, 0})).node->Name(), "top");
  EXPECT_EQ(events.Raycast(Screen({-45, 0})).node->Name(), "over");  // outside "top"
  // Dropping below the other canvas's order of 0 puts the whole canvas underneath, and the next
  // raycast already follows it.
  high->GetComponent<::Canvas>()->sortingOrder = -1;
  EXPECT_EQ(events.Raycast(Screen({0, 0})).node->Name(), "over");
}

TEST_F(InputTest, ChildrenAreAboveTheirParentAndInactiveNodesAreSkipped) {
  Node* c = Canvas("ui");
  Node* parent = Box(c, "parent");
  // The child covers x from -30 to 70 and the parent -50 to 50, so x = 10 lies in both and only
  // their order decides.
  Node* child = Box(parent, "child", 20, 0);
  EXPECT_EQ(events.Raycast(Screen({10, 0})).node, child);
  child->SetActive(false);
  EXPECT_EQ(events.Raycast(Screen({10, 0})).node, parent);
  // With the child inactive and the parent no longer a target, nothing is left to hit. A miss is
  // reported as a hit whose node is null.
  parent->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(events.Raycast(Screen({10, 0})).node, nullptr);
}

TEST_F(InputTest, InterfaceIsHitBeforeWorldAreas) {
  Node* thing = tree.Root()->CreateChild("thing");
  // Sizes here are world units: 2 × 2 is 200 × 200 on the canvas.
  thing->AddComponent<HitArea>()->size = {2, 2};
  EventSystem::Hit hit = events.Raycast(Screen({0, 0}));
  EXPECT_EQ(hit.node, thing);
  EXPECT_FALSE(hit.isInterface);
  Box(Canvas("ui"), "button");
  hit = events.Raycast(Screen({0, 0}));
  EXPECT_EQ(hit.node->Name(), "button");
  EXPECT_TRUE(hit.isInterface);
  // x = 80 is past the button's edge at 50 but inside the area's edge at 100.
  EXPECT_EQ(events.Raycast(Screen({80, 0})).node, thing);  // beside the button: the world
}

TEST_F(InputTest, WorldAreasFollowTheirTransformAndSortingOrder) {
  Node* a = tree.Root()->CreateChild("a");
  a->SetLocalPosition({1, 0, 0});
  auto* ha = a->AddComponent<HitArea>();
  // Covers x from 0.5 to 1.5. The circle on "b" covers 0.7 to 1.7, so the test point at 1.1 lies
  // in both.
  ha->size = {1, 1};
  Node* b = tree.Root()->CreateChild("b");
  b->SetLocalPosition({1.2f, 0, 0});
  b->AddComponent<HitArea>()->radius = 0.5f;
  Vector2 at = tree.GetCamera().WorldToScreen({1.1f, 0});
  EXPECT_EQ(events.Raycast(at).node, b);  // later in the tree
  ha->sortingOrder = 1;
  EXPECT_EQ(events.Raycast(at).node, a);
  // "a" now sorts higher but ends at 1.5, so at 1.65 the order does not matter and "b" is hit.
  EXPECT_EQ(events.Raycast(tree.GetCamera().WorldToScreen({1.65f, 0})).node, b);
  EXPECT_EQ(events.Raycast(tree.GetCamera().WorldToScreen({3, 0})).node, nullptr);
}

TEST_F(InputTest, CanvasGroupThatBlocksNoRaycastsLetsPressesThrough) {
  Node* c = Canvas("ui");
  Node* back = Box(c, "back");
  // The dialog has no picture of its own; only its child "panel" can catch a press.
  Node* dialog = c->CreateChild("dialog");
  dialog->SetSize({750, 1334});
  Box(dialog, "panel");
  auto* group = dialog->AddComponent<CanvasGroup>();
  EXPECT_EQ(events.Raycast(Screen({0, 0})).node->Name(), "panel");
  // The group sits on the dialog, yet the panel below it is passed over too: the setting covers
  // the group's whole subtree.
  group->blocksRaycasts = false;
  EXPECT_EQ(events.Raycast(Screen({0, 0})).node, back);
}

TEST_F(InputTest, ClipsHideWhatIsOutsideThemFromPresses) {
  Node* c = Canvas("ui");
  Node* view = c->CreateChild("view");
  view->SetSize({100, 100});
  // The mask limits hits to y from -50 to 50. "outside" covers 100 to 200, so a press at its very
  // centre must miss.
  view->AddComponent<RectMask>();
  Box(view, "inside", 0, 0);
  Box(view, "outside", 0, 150);  // scrolled out of the view
  EXPECT_EQ(events.Raycast(Screen({0, 0})).node->Name(), "inside");
  EXPECT_EQ(events.Raycast(Screen({0, 150})).node, nullptr);
}

TEST_F(InputTest, TapSendsDownUpClickToTheNearestHandlers) {
  Node* c = Canvas("ui");
  Node* button = Box(c, "button");
  button->AddComponent<Recorder>();
  // The label is the topmost hit, but with no handler on it the events climb to the button, the
  // nearest ancestor that has them.
  Node* label = Box(button, "label");  // a picture on the button without handlers
  (void)label;
  Tap({0, 0});
  EXPECT_EQ(g_events, (Log{"button.down", "button.up", "button.click"}));
}

TEST_F(InputTest, ReleasingElsewhereGivesUpButNoClick) {
  Node* c = Canvas("ui");
  Box(c, "a", -200, 0)->AddComponent<Recorder>();
  // Listens for clicks, so a click sent to the node under the release would show up as "b.click".
  Box(c, "b", 200, 0)->AddComponent<ClickOnly>();
  Send(InputEvent::Type::PointerDown, {-200, 0});
  Send(InputEvent::Type::PointerUp, {200, 0});
  // The release goes to the pressed node, not to the one under the pointer. The exit follows it
  // because no move was sent earlier to report leaving. The 400-unit jump starts no drag, since it
  // comes with the release and not with a move.
  EXPECT_EQ(g_events, (Log{"a.down", "a.up", "a.exit"}));
}

TEST_F(InputTest, MovesBelowTheDragThresholdStayATap) {
  Node* c = Canvas("ui");
  Box(c, "pad")->AddComponent<Recorder>();
  events.dragThreshold = 10;
  Send(InputEvent::Type::PointerDown, {0, 0});
  // The distance is √(3² + 4²) = 5, half the threshold of 10, so no drag event appears and the
  // click survives.
  Send(InputEvent::Type::PointerMove, {3, 4});  // 5 px in canvas units = 5 screen px here
  Send(InputEvent::Type::PointerUp, {3, 4});
  EXPECT_EQ(g_events, (Log{"pad.down", "pad.up", "pad.click"}));
}

TEST_F(InputTest, PassingTheThresholdBeginsADragAndCancelsTheClick) {
  Node* c = Canvas("ui");
  Box(c, "pad")->AddComponent<Recorder>();
  Send(InputEvent::Type::PointerDown, {0, 0});
  // Still under the default threshold, so nothing is logged. The move to 12 passes it and gives
  // both "begin" and the first "drag"; the move to 30 gives the second "drag".
  Send(InputEvent::Type::PointerMove, {6, 0});
  Send(InputEvent::Type::PointerMove, {12, 0});
  Send(InputEvent::Type::PointerMove, {30, 0});
  Send(InputEvent::Type::PointerUp, {30, 0});
  EXPECT_EQ(g_events, (Log{"pad.down", "pad.begin", "pad.drag", "pad.drag", "pad.up", "pad.end"}));
}

TEST_F(InputTest, DragOwnedByAParentReleasesThePressedChild) {
  // A list cell with a button inside a scroll area: dragging scrolls, the button lets go.
  Node* c = Canvas("ui");
  Node* list = Box(c, "list");
  list->SetSize({300, 300});
  list->AddComponent<DragOnly>();
  Box(list, "cell")->AddComponent<Pressable>();
  Send(InputEvent::Type::PointerDown, {0, 0});
  // The pointer stays inside the cell, which reaches to y = 50, so the early "cell.up" comes from
  // the drag taking over and not from leaving the cell. The real release then brings only
  // "list.end", and no click.
  Send(InputEvent::Type::PointerMove, {0, 40});
  Send(InputEvent::Type::PointerUp, {0, 40});
  EXPECT_EQ(g_events, (Log{"cell.down", "cell.up", "list.begin", "list.drag", "list.end"}));
}

TEST_F(InputTest, DragEventsCarryTheWorldPosition) {
  Node* thing = tree.Root()->CreateChild("thing");
  thing->AddComponent<HitArea>()->size = {2, 2};
  auto* rec = thing->AddComponent<Recorder>();
  events.Handle(
      InputEvent::Pointer(InputEvent::Type::PointerDown, tree.GetCamera().WorldToScreen({0, 0})));
  // One move is enough: 0.5 and 0.25 world units are 50 and 25 canvas units, well past the
  // threshold, so the drag begins and reports its position at once.
  events.Handle(InputEvent::Pointer(InputEvent::Type::PointerMove,
                                    tree.GetCamera().WorldToScreen({0.5f, 0.25f})));
  EXPECT_NEAR(rec->lastWorld.x, 0.5f, 1e-4);
  EXPECT_NEAR(rec->lastWorld.y, 0.25f, 1e-4);
}

TEST_F(InputTest, LeavingThePressedTargetSendsExit) {
  Node* c = Canvas("ui");
  Box(c, "hold", 0, 0)->AddComponent<Recorder>();
  Send(InputEvent::Type::PointerDown, {0, 0});
  // Inside the box and under the threshold, so neither an exit nor a drag is logged.
  Send(InputEvent::Type::PointerMove, {0, 3});
  EXPECT_EQ(g_events, (Log{"hold.down"}));
  // Raised so that the next move of 300 units leaves the box without beginning a drag, which keeps
  // the exit the only new event.
  events.dragThreshold = 1000;
  Send(InputEvent::Type::PointerMove, {300, 0});
  EXPECT_EQ(g_events, (Log{"hold.down", "hold.exit"}));
}

TEST_F(InputTest, PointerOverInterfaceAndTouchCount) {
  Node* c = Canvas("ui");
  Box(c, "b");
  Send(InputEvent::Type::PointerDown, {0, 0}, 0);
  EXPECT_TRUE(events.IsPointerOverInterface());
  EXPECT_EQ(events.TouchCount(), 1);
  // A second finger beside the 100 × 100 box. The canvas alone does not count as interface under
  // the pointer, so this id answers false while id 0 stays true.
  Send(InputEvent::Type::PointerDown, {300, 300}, 1);
  EXPECT_EQ(events.TouchCount(), 2);
  EXPECT_FALSE(events.IsPointerOverInterface(1));
  EXPECT_TRUE(events.IsPointerOverInterface(0));
  Send(InputEvent::Type::PointerUp, {0, 0}, 0);
  Send(InputEvent::Type::PointerUp, {300, 300}, 1);
  EXPECT_EQ(events.TouchCount(), 0);
}

TEST_F(InputTest, DisabledHandlersGetNothing) {
  Node* c = Canvas("ui");
  Node* b = Box(c, "b");
  auto* rec = b->AddComponent<Recorder>();
  // The node stays active and its picture can still be hit; only the delivery to this component is
  // held back.
  rec->SetEnabled(false);
  Tap({0, 0});
  EXPECT_TRUE(g_events.empty());
}

TEST_F(InputTest, AHandlerDestroyingItsNodeMidTapIsSafe) {
  Node* c = Canvas("ui");
  Node* b = Box(c, "b");
  struct Killer : Behaviour, IPointerDownHandler {
    void OnPointerDown(PointerEvent&) override { GetNode()->Destroy(); }
  };
  // Must be added before the recorder: handlers on a node run in the order they were added, so the
  // node is already dying when the recorder's turn comes.
  b->AddComponent<Killer>();
  b->AddComponent<Recorder>();
  Send(InputEvent::Type::PointerDown, {0, 0});
  tree.Step(1 / 30.f);  // freed at the end of the frame
  // The pressed node no longer exists here, so the release has nobody to go to and must not reach
  // for it.
  Send(InputEvent::Type::PointerUp, {0, 0});
  EXPECT_EQ(g_events, (Log{}));  // the recorder's down ran after the node began dying: skipped
}

TEST(PointerMovedTest, TheRelayMovementTestUsesASquaredDistance) {
  EXPECT_FALSE(PointerMoved({10, 20, 0}, {10, 20, 0}));
  // The squared distance is about 2.5e-11 here and about 1e-6 in the next case, so the limit lies
  // between the two.
  EXPECT_FALSE(PointerMoved({10, 20, 0}, {10 + 5e-6f, 20, 0}));
  EXPECT_TRUE(PointerMoved({10, 20, 0}, {10.001f, 20, 0}));
}

TEST(AccelerationTest, KeyboardTiltsAndShakes) {
  KeyboardAcceleration k;
  EXPECT_EQ(k.Read(), (Vector3{0, 0, -1}));
  k.OnKey(SDLK_UP, true);
  EXPECT_EQ(k.Read(), (Vector3{0, 1, 0}));  // upside down: y ≥ 0.93
  // The tilt key is let go first so that the shake starts from the rest position.
  k.OnKey(SDLK_UP, false);
  k.OnKey(SDLK_SPACE, true);
  Vector3 prev = k.Read();
  bool bigChange = false;
  for (int i = 0; i < 5; ++i) {
    k.Update(1 / 30.f);
    Vector3 now = k.Read();
    // A signed sum, not a length: +1 on each axis gives 3, while +2 and -2 on two axes cancel to
    // 0. One update must therefore jump upwards by more than 2 in total to count.
    float d = (now.x - prev.x) + (now.y - prev.y) + (now.z - prev.z);
    bigChange = bigChange || d > 2;
    prev = now;
  }
  EXPECT_TRUE(bigChange);
  // One more second with the space key still held, so the shake has to end by itself.
  for (int i = 0; i < 30; ++i) k.Update(1 / 30.f);
  EXPECT_EQ(k.Read(), (Vector3{0, 0, -1}));  // the shake dies down
}

}  // namespace
