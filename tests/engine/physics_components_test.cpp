/*
 * Runs colliders and bodies as scene components, with a physics system carrying movement and
 * contacts between the nodes and the simulation. Most tests build a small scene, advance the tree
 * and then the physics by the same frame time, and check node positions and a log of contact
 * reports. The log is written by a listener component, which can also act on a new contact, for
 * example by switching the body off or destroying its node. The last tests look up the component
 * types by name and step a scene without a physics system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

// Thirty frames make one second of simulated time.
constexpr float kFrame = 1.0f / 30.0f;

// Logs "<own node>:<other node>:<phase>" for every report it gets.
class ContactLog : public Behaviour, public ContactListener {
 public:
  // Set by the test before the first contact, since OnContact uses it unchecked.
  std::vector<std::string>* log = nullptr;
  std::function<void()> onEnter;
  void OnContact(Collider* other, Collider*, ContactPhase phase) override {
    log->push_back(GetNode()->Name() + ":" + other->GetNode()->Name() + ":" +
                   ContactPhaseName(phase));
    // Runs after the entry is logged, so the report is kept even when the callback destroys the
    // node. An unset callback is skipped, as calling an empty std::function throws.
    if (phase == ContactPhase::Enter && onEnter) onEnter();
  }
};

class PhysicsSceneTest : public ::testing::Test {
 protected:
  // Both are stepped in each frame, the tree first, so that changes made to nodes are there when
  // the physics runs.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      tree.Step(kFrame);
      physics.Step(kFrame);
    }
  }
  SceneTree tree;
  PhysicsSystem physics{tree};
  std::vector<std::string> log;
};

TEST_F(PhysicsSceneTest, WorldBoxFallsRestsAndLeavesTheFloor) {
  Node* floor = tree.Root()->CreateChild("floor");
  floor->AddComponent<BoxCollider>()->size = {10, 1};  // no body: a static collider
  Node* box = tree.Root()->CreateChild("box");
  box->SetLocalPosition({0, 3, 0});
  box->AddComponent<PhysicsBody>();
  box->AddComponent<BoxCollider>();
  auto* listener = box->AddComponent<ContactLog>();
  listener->log = &log;

  Frames(60);
  // The floor's top is at 0.5 and the box's centre half a unit above it, which gives 1.0.
  EXPECT_NEAR(box->WorldPosition().y, 1.0f, 0.05f);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.front(), "box:floor:enter");
  EXPECT_EQ(log.back(), "box:floor:stay");

  log.clear();
  box->SetWorldPosition({0, 6, 0});  // game code moves the node; the body follows
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"box:floor:exit"}));
  EXPECT_LT(box->WorldPosition().y, 6.0f);  // and falls again from there
  // One frame of falling from rest is less than 0.01 units, so a much lower value would mean that
  // the body kept old speed or did not follow the node.
  EXPECT_GT(box->WorldPosition().y, 5.8f);
}

TEST_F(PhysicsSceneTest, InterfaceNodesUseHundredUnitsPerWorldUnit) {
  Node* canvas = tree.Root()->AddChild(Node::MakeInterface("Canvas"));
  canvas->AddComponent<Canvas>();
  Node* ball = canvas->CreateChild("ball");
  ball->SetSize({80, 80});
  ball->SetAnchoredPosition({0, 300});
  ball->AddComponent<PhysicsBody>();
  ball->AddComponent<CircleCollider>();
  Frames(30);  // one second of free fall: about 4.9 world units = 490 interface units
  // ½ · 9.81 · 1² = 4.905 world units, or 490.5 here. Stepping at 1/60 s falls about 8 units
  // further than the formula, which the tolerance of 15 allows for.
  EXPECT_NEAR(ball->AnchoredPosition().y, 300 - 490.5f, 15);
  EXPECT_NEAR(ball->AnchoredPosition().x, 0, 1e-3);
  Collider* c = ball->GetComponent<CircleCollider>();
  // Zero means the collider is not in the simulation; once it is, the id leads back to the
  // component.
  ASSERT_NE(c->Id(), 0u);
  EXPECT_EQ(physics.ColliderFor(c->Id()), c);
}

TEST_F(PhysicsSceneTest, BodyStartsStillAndFallsWhenSwitchedOn) {
  Node* floor = tree.Root()->CreateChild("floor");
  floor->SetLocalPosition({0, -2, 0});
  floor->AddComponent<BoxCollider>()->size = {10, 1};
  Node* bottle = tree.Root()->CreateChild("bottle");
  bottle->SetLocalPosition({0, 2, 0});
  auto* body = bottle->AddComponent<PhysicsBody>();
  // Set before the first frame, so the body never gets to fall. Later changes go through
  // SetSimulated.
  body->simulated = false;
  bottle->AddComponent<BoxCollider>()->size = {0.5f, 1};
  auto* listener = bottle->AddComponent<ContactLog>();
  listener->log = &log;
  // On touching down the body is switched off again, as a puzzle does.
  listener->onEnter = [body] { body->SetSimulated(false); };

  Frames(30);
  EXPECT_FLOAT_EQ(bottle->WorldPosition().y, 2);
  EXPECT_TRUE(log.empty());

  body->SetSimulated(true);
  // The bottle's bottom drops from 1.5 to the floor's top at -1.5. Those 3 units take about 0.8 s,
  // or 24 frames, which leaves time for the exit report as well.
  Frames(45);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "bottle:floor:enter");
  EXPECT_EQ(log[1], "bottle:floor:exit");  // switched off: the contact ends
  float y = bottle->WorldPosition().y;
  Frames(10);
  EXPECT_FLOAT_EQ(bottle->WorldPosition().y, y);
}

TEST_F(PhysicsSceneTest, ABodyHearsItsChildCollidersAndBothSidesHearEachReport) {
  Node* ground = tree.Root()->CreateChild("ground");
  ground->AddComponent<BoxCollider>()->size = {10, 1};
  ground->AddComponent<ContactLog>()->log = &log;
  Node* cart = tree.Root()->CreateChild("cart");
  cart->SetLocalPosition({0, 2, 0});
  cart->AddComponent<PhysicsBody>();
  cart->AddComponent<ContactLog>()->log = &log;
  Node* wheel = cart->CreateChild("wheel");
  wheel->SetLocalPosition({0, -0.5f, 0});
  // The wheel has no body of its own, so its collider belongs to the body on its parent, the cart.
  auto* circle = wheel->AddComponent<CircleCollider>();
  circle->radius = 0.25f;
  Frames(45);
  ASSERT_GE(log.size(), 2u);
  // Older collider (the ground) first, then the wheel's side, heard by the cart's body.
  EXPECT_EQ(log[0], "ground:wheel:enter");
  // The listener sits on the cart and logs its own node's name, so this side reads "cart" although
  // the wheel made the contact.
  EXPECT_EQ(log[1], "cart:ground:enter");
  EXPECT_EQ(circle->AttachedBody(), cart->GetComponent<PhysicsBody>());
  // The wheel's bottom rests on the ground's top (y = 0.5): cart at 0.5 + 0.25 + 0.5.
  EXPECT_NEAR(cart->WorldPosition().y, 1.25f, 0.05f);
}

TEST_F(PhysicsSceneTest, ListenersMayDestroyWhatTheyTouch) {
  Node* floor = tree.Root()->CreateChild("floor");
  floor->AddComponent<BoxCollider>()->size = {10, 1};
  for (const char* name : {"a", "b"}) {
    Node* n = tree.Root()->CreateChild(name);
    // Equal heights make both boxes land together, so two nodes are destroyed while contacts are
    // being reported.
    n->SetLocalPosition({name[0] == 'a' ? -2.0f : 2.0f, 2, 0});
    n->AddComponent<PhysicsBody>();
    n->AddComponent<BoxCollider>();
    auto* l = n->AddComponent<ContactLog>();
    l->log = &log;
    l->onEnter = [n] { n->Destroy(); };
  }
  Frames(40);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:floor:enter"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:floor:enter"), 1);
  EXPECT_EQ(tree.Root()->Find("a"), nullptr);
  EXPECT_EQ(tree.Root()->Find("b"), nullptr);
}

TEST_F(PhysicsSceneTest, DeactivatingTheNodeTakesTheBodyOut) {
  Node* box = tree.Root()->CreateChild("box");
  box->AddComponent<PhysicsBody>();
  box->AddComponent<BoxCollider>();
  Frames(5);
  float y = box->WorldPosition().y;
  // The node must stop exactly where it is and, with nothing below it, go on falling once it is
  // active again.
  box->SetActive(false);
  Frames(5);
  EXPECT_FLOAT_EQ(box->WorldPosition().y, y);
  box->SetActive(true);
  Frames(5);
  EXPECT_LT(box->WorldPosition().y, y);
}

TEST(PhysicsRegistry, TemplatesCanCreateAndConfigurePhysicsComponents) {
  // Fills the registry; the lookups by name below depend on it.
  RegisterEngineComponents();
  for (const char* name : {"PhysicsBody", "BoxCollider", "CircleCollider"}) {
    EXPECT_TRUE(ComponentRegistry::Create(name)) << name;
  }
  const TypeInfo* box = ComponentRegistry::Find("BoxCollider");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->FindField("size"));
  EXPECT_TRUE(box->FindField("isTrigger"));
  EXPECT_TRUE(ComponentRegistry::Find("PhysicsBody")->FindField("simulated"));
}

TEST(PhysicsWithoutASystem, ComponentsStayInert) {
  SceneTree tree;
  Node* box = tree.Root()->CreateChild("box");
  box->SetLocalPosition({0, 1, 0});
  box->AddComponent<PhysicsBody>();
  box->AddComponent<BoxCollider>();
  // Only the tree is stepped. With no physics system attached to it, the body has nothing to move
  // it.
  tree.Step(kFrame);
  EXPECT_FLOAT_EQ(box->WorldPosition().y, 1);
}

}  // namespace
