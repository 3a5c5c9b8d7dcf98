/*
 * Checks that components on a node relay pointer and physics events to listeners, with the right
 * order and arguments. Pointer tests add a DragArea or DragCompArea to a node, then press, move
 * and release at its screen position, or call the handlers directly. Contact tests step the scene
 * and then the physics, so that BodyTrigger reports enter, stay and exit. Listeners may take fewer
 * arguments than an event offers, and handlers named in a template are bound through
 * ComponentRegistry, which must know them before the template is instantiated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/input/HitArea.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "ui/relays/BodyTrigger.h"
#include "ui/relays/DragArea.h"
#include "ui/relays/DragCompArea.h"

namespace {

nlohmann::json Json(const char* text) { return nlohmann::json::parse(text); }

// A world object with a hit box and a DragArea counting its three events.
class WorldDrag : public ::testing::Test {
 protected:
  ConnectionScope scope_;  // owns the listeners the tests add
  void SetUp() override {
    Node* nest = scene.Tree().Root()->CreateChild("wo", Node::Kind::World);
    nest->SetLocalPosition({1, 1, 0});
    nest->AddComponent<HitArea>()->size = {1.5f, 1.5f};
    area = nest->AddComponent<DragArea>();
    area->downEvent.AddListener(scope_, [this] { log.push_back("down"); });
    area->dragEvent.AddListener(scope_, [this] { log.push_back("drag"); });
    area->upEvent.AddListener(scope_, [this] { log.push_back("up"); });
    scene.Frames(1);
    at = scene.ScreenOf(nest);
  }
  UiScene scene;
  DragArea* area = nullptr;
  std::vector<std::string> log;
  Vector2 at;
};

TEST_F(WorldDrag, ReleaseFiresUpWithoutAnyDrag) {
  // The pointer does not move between press and release, so up must not depend on a drag having
  // begun.
  scene.Tap(at);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(area->lastMousePosition, Vector3(at));
}

TEST_F(WorldDrag, EachEventHandsOverThePointerWithItsTimeStamp) {
  // A hand-driven clock makes the stamps exact: presses at 12.5 s, moves at 12.75 s and releases
  // at 13 s, read as 12500, 12750 and 13000 ms.
  ManualFrameClock clock;
  scene.Driver().GetApp().SetClock(&clock);
  std::vector<PointerInfo> got;
  // These listeners take the pointer data, while those from SetUp on the same events take nothing;
  // both forms run side by side.
  for (auto* signal : {&area->downEvent, &area->dragEvent, &area->upEvent})
    signal->AddListener(scope_, [&](const PointerInfo& e) { got.push_back(e); });
  clock.Advance(12.5);
  scene.Down(at);
  clock.Advance(0.25);
  scene.Move(at + Vector2{30, 0});
  clock.Advance(0.25);
  scene.Up(at + Vector2{30, 0});
  // The clock is a local and dies before the fixture's scene, so the app must let go of it. Doing
  // this ahead of the ASSERT covers an early return as well.
  scene.Driver().GetApp().SetClock(nullptr);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].timeMs, 12500);
  EXPECT_EQ(got[1].timeMs, 12750);
  EXPECT_EQ(got[2].timeMs, 13000);
  EXPECT_EQ(got[0].position, at);
  EXPECT_EQ(got[2].position, (at + Vector2{30, 0}));
  Vector2 world = scene.Tree().GetCamera().ScreenToWorld(at);
  EXPECT_NEAR(got[0].worldPosition.x, world.x, 1e-4);
  EXPECT_NEAR(got[0].worldPosition.y, world.y, 1e-4);
  EXPECT_EQ(got[0].touchCount, 1);
  EXPECT_EQ(got[2].touchCount, 1);  // the lifting finger still counts, as on a phone
}

TEST_F(WorldDrag, OnlyRealMovesFireDragSteps) {
  scene.Down(at);
  scene.Move(at + Vector2{30, 0});  // past the drag threshold: the drag begins
  scene.Move(at + Vector2{30, 0});  // the same point again: no step
  scene.Move(at + Vector2{45, 5});
  scene.Up(at + Vector2{45, 5});
  // Three moves give two drag entries, since the repeated point adds none.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  EXPECT_EQ(area->lastMousePosition, Vector3(at + Vector2{45, 5}));
}

// Calls the handlers directly, so the input system's own drag threshold plays no part and tiny
// steps reach the area.
TEST(DragThreshold, TheMovementTestUsesTheSquaredDistance) {
  ConnectionScope listeners;
  UiScene scene;
  Node* node = scene.dialogLayer->CreateChild("piece", Node::Kind::Interface);
  node->AddComponent<Image>();
  auto* area = node->AddComponent<DragCompArea>();
  std::vector<Node*> moved;
  area->mouseMoveEvent.AddListener(listeners, [&](Node* n) { moved.push_back(n); });
  PointerEvent e;
  e.position = {100, 100};
  area->OnPointerDown(e);
  area->OnDrag(e);                    // not moved
  e.position = {100.f + 2e-5f, 100};  // 4e-10 squared: counts
  area->OnDrag(e);
  // Floats near 100 lie about 7.6e-6 apart, so the stored step is one such gap rather than 5e-6.
  // Its square, about 5.8e-11, is still too small to count. Keep this spacing in mind when
  // changing the numbers or the base position.
  e.position.x += 5e-6f;  // 2.5e-11 squared: does not
  area->OnDrag(e);
  EXPECT_EQ(moved, (std::vector<Node*>{node}));
  EXPECT_EQ(area->lastMousePosition.x, e.position.x);  // remembered either way
}

// A draggable piece of a puzzle on the dialog layer.
class InterfaceDrag : public ::testing::Test {
 protected:
  ConnectionScope listeners;
  UiScene scene;
  Node* piece = scene.dialogLayer->CreateChild("img_gold", Node::Kind::Interface);
  // Members are initialised in declaration order, so scene and piece already exist when this
  // lambda runs. Moving area above them would use them before they are built.
  DragCompArea* area = [this] {
    piece->SetSize({120, 120});
    piece->AddComponent<Image>();
    return piece->AddComponent<DragCompArea>();
  }();
};

TEST_F(InterfaceDrag, EventsHandOverTheDraggedObject) {
  std::vector<std::string> log;
  area->mouseDownEvent.AddListener(listeners, [&](Node* n) { log.push_back("down:" + n->Name()); });
  area->mouseMoveEvent.AddListener(listeners, [&](Node* n) { log.push_back("move:" + n->Name()); });
  area->mouseUpEvent.AddListener(listeners, [&](Node* n) { log.push_back("up:" + n->Name()); });
  scene.Frames(1);
  Vector2 at = scene.ScreenOf(piece);
  // Two steps give the two move entries; the area keeps receiving them although the pointer ends
  // 200 above the centre of a piece only 120 high.
  scene.Drag(at, at + Vector2{0, 200}, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"down:img_gold", "move:img_gold", "move:img_gold",
                                           "up:img_gold"}));
  EXPECT_EQ(area->pointerPosition, Vector3(at + Vector2{0, 200}));
}

TEST_F(InterfaceDrag, ASecondFingerIsToldApartByItsIdAndTheTouchCount) {
  std::vector<PointerInfo> downs;
  area->mouseDownEvent.AddListener(listeners,
                                   [&](Node*, const PointerInfo& e) { downs.push_back(e); });
  scene.Frames(1);
  Vector2 at = scene.ScreenOf(piece);
  scene.Driver().PressAt(at, 0);
  // The first finger is still down, so this press reports a touch count of 2. The count alone does
  // not say which finger it was; pointerId does.
  scene.Driver().PressAt(at + Vector2{10, 0}, 1);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].pointerId, 0);
  EXPECT_EQ(downs[0].touchCount, 1);
  EXPECT_EQ(downs[1].pointerId, 1);
  EXPECT_EQ(downs[1].touchCount, 2);
  EXPECT_EQ(downs[1].position, (at + Vector2{10, 0}));
  // Both presses may fall within the same millisecond, so equal stamps are accepted.
  EXPECT_GE(downs[1].timeMs, downs[0].timeMs);
}

TEST(ContactRelay, ReportsEnterStayAndExitWithItsOwnNode) {
  ConnectionScope listeners;
  UiScene scene;
  PhysicsSystem physics(scene.Tree(), WorldDef{{0, 0}});
  Node* root = scene.Tree().Root();
  Node* ball = root->CreateChild("img_bing", Node::Kind::World);
  ball->AddComponent<PhysicsBody>();
  ball->AddComponent<CircleCollider>()->radius = 0.5f;
  auto* trigger = ball->AddComponent<BodyTrigger>();
  Node* goal = root->CreateChild("img_gou", Node::Kind::World);
  // The box is 1 wide and centred at x = 3, so its left edge is at 2.5. The ball reaches 0.5 from
  // the origin (no contact), 3.3 from 2.8 (overlap) and -2.5 from -3 (apart again).
  goal->SetLocalPosition({3, 0, 0});
  goal->AddComponent<BoxCollider>()->size = {1, 1};
  goal->GetComponent<BoxCollider>()->isTrigger = true;

  std::vector<std::string> log;
  trigger->contactEvent.AddListener(
      listeners, [&](Collider* other, Node* self, ContactPhase phase, Node* otherNode) {
        EXPECT_EQ(otherNode, other->GetNode());
        log.push_back(otherNode->Name() + "/" + self->Name() + "/" + ContactPhaseName(phase));
      });
  // Runs the scene first, then one physics step of the same length, so node changes made by a test
  // pass through a scene frame before contacts are computed.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      scene.Frames(1);
      physics.Step(UiScene::kDt);
    }
  };
  frames(2);
  EXPECT_TRUE(log.empty());
  ball->SetLocalPosition({2.8f, 0, 0});
  frames(2);
  ball->SetLocalPosition({-3, 0, 0});
  frames(2);
  // The number of stay reports is left open; only the first two entries and the last are fixed.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "img_gou/img_bing/enter");
  EXPECT_EQ(log[1], "img_gou/img_bing/stay");
  EXPECT_EQ(log.back(), "img_gou/img_bing/exit");
}

// A level's collision handler wired in its template, written either way: taking the phase
// or its text.
class Catcher : public Behaviour {
 public:
  std::vector<std::string> heard;
  // Takes three of the event's four arguments, with the phase arriving as text such as "enter".
  void pengzhuang(Collider* other, Node* self, std::string kind) {
    heard.push_back(other->GetNode()->Name() + "/" + self->Name() + "/" + kind);
  }
  // Takes the phase as the enum and a Node* where the C++ listener above takes a Collider*. The
  // binding has to fit the event's arguments to each handler's signature.
  void onPhase(Node*, Node*, ContactPhase phase, Node* otherNode) {
    heard.push_back(std::string(ContactPhaseName(phase)) + "@" + otherNode->Name());
  }
};

TEST(ContactRelay, TemplateWiredHandlersTakeThePhaseOrItsText) {
  UiScene scene;
  // Registration comes first because the template refers to the type and both methods by these
  // strings.
  ComponentRegistry::Register<Catcher>("RelayCatcher")
      .Method("pengzhuang", &Catcher::pengzhuang)
      .Method("onPhase", &Catcher::onPhase);
  TemplateLibrary::Instance().Add("test#Catch", Json(R"({
    "name": "GK1099", "components": [{"type": "RelayCatcher"}],
    "children": [{"name": "img_bing", "components": [
      {"type": "PhysicsBody"}, {"type": "CircleCollider", "radius": 0.5},
      {"type": "BodyTrigger", "contactEvent": [
        {"target": "", "method": "pengzhuang"}, {"target": "", "method": "onPhase"}]}]}]
  })"));
  PhysicsSystem physics(scene.Tree(), WorldDef{{0, 0}});
  Node* level = scene.Instantiate("test#Catch", scene.Tree().Root());
  Node* goal = scene.Tree().Root()->CreateChild("img_gou", Node::Kind::World);
  // Neither the box nor the ball is moved from its default position, so they overlap from the
  // first step and enter is the first report.
  goal->AddComponent<BoxCollider>()->size = {1, 1};
  goal->GetComponent<BoxCollider>()->isTrigger = true;
  for (int i = 0; i < 2; ++i) {
    scene.Frames(1);
    physics.Step(UiScene::kDt);
  }
  auto& heard = level->GetComponent<Catcher>()->heard;
  ASSERT_GE(heard.size(), 2u);
  // Both handlers hear the same contact in the order the template lists them: pengzhuang first,
  // then onPhase.
  EXPECT_EQ(heard[0], "img_gou/img_bing/enter");
  EXPECT_EQ(heard[1], "enter@img_gou");
}

}  // namespace
