/*
 * Drives the physics world directly, without scene nodes: bodies and colliders are created from
 * definitions and addressed by ids. The tests step the world and read positions, step counts and
 * the contact reports, which have to be collected after each step because the next one replaces
 * them. They cover the enter, stay and exit phases, the order of reports, gravity, body types, and
 * how frame time is cut into fixed steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

// Twice the world's default step of 1/60 s, so each frame runs two fixed steps.
constexpr float kFrame = 1.0f / 30.0f;

// A wide static floor with a box above it, the starting point for the tests that need a resting
// contact.
struct Scene {
  PhysicsWorld world;
  BodyId floor = 0, box = 0;
  ColliderId floorCollider = 0, boxCollider = 0;

  explicit Scene(WorldDef def = {}) : world(def) {
    BodyDef f;
    f.type = BodyType::Static;
    floor = world.CreateBody(f);
    ColliderDef fc;
    fc.size = {10, 1};  // top surface at y = 0.5
    // Added before the box's collider, which makes it the older one and so the first of the pair
    // in reports.
    floorCollider = world.AddCollider(floor, fc);
    BodyDef b;
    b.position = {0, 3};
    box = world.CreateBody(b);
    ColliderDef bc;
    bc.size = {1, 1};
    boxCollider = world.AddCollider(box, bc);
  }

  // Phase names of the reports of `frames` frames, one text per event.
  std::vector<std::string> Run(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      world.Step(kFrame);
      // Read after every step, since Contacts() holds only the reports of the latest one.
      for (const auto& e : world.Contacts()) out.push_back(ContactPhaseName(e.phase));
    }
    return out;
  }
};

TEST(PhysicsContacts, FallingBoxEntersStaysAndExits) {
  Scene s;
  std::vector<std::string> phases = s.Run(60);  // falls 2.5 units in well under two seconds
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(phases.front(), "enter");
  EXPECT_EQ(std::count(phases.begin(), phases.end(), "enter"), 1);
  EXPECT_EQ(std::count(phases.begin(), phases.end(), "exit"), 0);
  EXPECT_EQ(phases.back(), "stay");
  EXPECT_NEAR(s.world.Position(s.box).y, 1.0f, 0.05f);  // resting on the floor
  EXPECT_TRUE(s.world.IsTouching(s.floorCollider, s.boxCollider));

  // Every report names the pair with the older collider first.
  s.world.Step(kFrame);
  ASSERT_EQ(s.world.Contacts().size(), 1u);
  EXPECT_EQ(s.world.Contacts()[0].a, s.floorCollider);
  EXPECT_EQ(s.world.Contacts()[0].b, s.boxCollider);

  // Moving the body reports nothing by itself; the exit comes with the next step, and only once.
  s.world.SetTransform(s.box, {0, 5}, 0);  // lifted off the floor
  EXPECT_EQ(s.Run(1), (std::vector<std::string>{"exit"}));
  EXPECT_TRUE(s.Run(3).empty());
}

TEST(PhysicsContacts, SwitchingABodyOffReportsExitWithTheNextStep) {
  Scene s;
  s.Run(60);
  s.world.SetSimulated(s.box, false);
  EXPECT_EQ(s.Run(1), (std::vector<std::string>{"exit"}));
  EXPECT_TRUE(s.Run(5).empty());
  // The box never moved while it was off, so it touches the floor again in the first step. That
  // counts as a new contact: "enter", not "stay".
  s.world.SetSimulated(s.box, true);
  EXPECT_EQ(s.Run(1), (std::vector<std::string>{"enter"}));
}

TEST(PhysicsContacts, SensorsReportButDoNotStopBodies) {
  PhysicsWorld world;
  BodyDef zoneDef;
  zoneDef.type = BodyType::Static;
  BodyId zone = world.CreateBody(zoneDef);
  ColliderDef sensor;
  sensor.size = {4, 1};
  sensor.sensor = true;
  world.AddCollider(zone, sensor);
  BodyDef ballDef;
  ballDef.position = {0, 2};
  BodyId ball = world.CreateBody(ballDef);
  ColliderDef circle;
  circle.shape = ColliderShape::Circle;
  circle.radius = 0.25f;
  world.AddCollider(ball, circle);
  std::vector<std::string> phases;
  for (int i = 0; i < 45; ++i) {
    world.Step(kFrame);
    for (const auto& e : world.Contacts()) phases.push_back(ContactPhaseName(e.phase));
  }
  // The zone covers y from -0.5 to 0.5, so a ball below -1 has left it completely and the exit
  // must have been reported.
  EXPECT_LT(world.Position(ball).y, -1.0f);  // fell straight through
  ASSERT_GE(phases.size(), 2u);
  EXPECT_EQ(phases.front(), "enter");
  EXPECT_EQ(phases.back(), "exit");
}

TEST(PhysicsContacts, SimultaneousContactsComeInAFixedOrder) {
  PhysicsWorld world;
  BodyDef f;
  f.type = BodyType::Static;
  ColliderDef wide;
  wide.size = {20, 1};
  ColliderId floor = world.AddCollider(world.CreateBody(f), wide);
  std::vector<ColliderId> boxes;
  // Created in neither rising nor falling x, so that an order by position would differ from the
  // order of creation expected below.
  for (float x : {4.0f, -4.0f, 0.0f}) {
    BodyDef b;
    b.position = {x, 2};
    boxes.push_back(world.AddCollider(world.CreateBody(b), ColliderDef{}));
  }
  // Stops at the first step with contacts, before another one replaces the "enter" reports. The
  // boxes start at the same height and land in the same step.
  for (int i = 0; i < 30 && world.Contacts().empty(); ++i) world.Step(kFrame);
  const auto& c = world.Contacts();
  ASSERT_EQ(c.size(), 3u);
  for (size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].phase, ContactPhase::Enter);
    EXPECT_EQ(c[i].a, floor);
    EXPECT_EQ(c[i].b, boxes[i]);
  }
}

TEST(PhysicsContacts, RemovedCollidersReportNothingMore) {
  Scene s;
  s.Run(60);
  // Unlike switching a body off, destroying it gives no exit report, and its collider then answers
  // with body 0, meaning none.
  s.world.DestroyBody(s.box);
  EXPECT_FALSE(s.world.HasBody(s.box));
  EXPECT_TRUE(s.Run(2).empty());
  EXPECT_EQ(s.world.BodyOf(s.boxCollider), 0u);
}

TEST(PhysicsBodies, GravityBelongsToEachWorld) {
  WorldDef moon;
  moon.gravity = {0, -1.62f};
  WorldDef still;
  still.gravity = {0, 0};
  PhysicsWorld earthWorld, moonWorld(moon), stillWorld(still);
  BodyDef b;
  b.position = {0, 10};
  BodyId e = earthWorld.CreateBody(b), m = moonWorld.CreateBody(b), s = stillWorld.CreateBody(b);
  for (auto* w : {&earthWorld, &moonWorld, &stillWorld}) {
    // An id is only valid in the world that created it, so each world gets its own.
    w->AddCollider(w == &earthWorld ? e : w == &moonWorld ? m : s, ColliderDef{});
    for (int i = 0; i < 30; ++i) w->Step(kFrame);
  }
  // One second of free fall: y ≈ 10 − g / 2 (semi-implicit Euler lands a little lower).
  EXPECT_NEAR(earthWorld.Position(e).y, 10 - 9.81f / 2, 0.15f);
  // 10 - 0.81 = 9.19. The stepped fall ends near 9.18, inside the tolerance.
  EXPECT_NEAR(moonWorld.Position(m).y, 10 - 1.62f / 2, 0.05f);
  EXPECT_FLOAT_EQ(stillWorld.Position(s).y, 10);

  // Tilting gravity (the motion-sensor puzzles) moves bodies sideways, even resting ones.
  stillWorld.SetGravity({5, 0});
  for (int i = 0; i < 30; ++i) stillWorld.Step(kFrame);
  // ½ · 5 · 1² = 2.5 units after one second.
  EXPECT_GT(stillWorld.Position(s).x, 2.0f);
  EXPECT_FLOAT_EQ(stillWorld.Gravity().x, 5);
}

TEST(PhysicsBodies, ABodyWithSimulationOffDoesNotMove) {
  PhysicsWorld world;
  BodyDef b;
  b.position = {1, 4};
  b.simulated = false;
  BodyId body = world.CreateBody(b);
  world.AddCollider(body, ColliderDef{});
  // A speed given while simulation is off must not move the body.
  world.SetVelocity(body, {3, 0});
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(world.Position(body).x, 1);
  EXPECT_FLOAT_EQ(world.Position(body).y, 4);
  EXPECT_FALSE(world.IsSimulated(body));
  world.SetSimulated(body, true);
  // Clears the sideways speed set above, so that only gravity acts from here on.
  world.SetVelocity(body, {0, 0});
  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  // A third of a second of falling is about 0.55 units, well past the 0.1 asked for.
  EXPECT_LT(world.Position(body).y, 3.9f);
  world.SetVelocity(body, {0, 0});
  world.SetSimulated(body, false);
  PhysicsVec at = world.Position(body);
  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(world.Position(body).y, at.y);
}

TEST(PhysicsBodies, KinematicAndStaticBodiesIgnoreGravity) {
  PhysicsWorld world;
  BodyDef k;
  k.type = BodyType::Kinematic;
  k.velocity = {1, 0};
  BodyId kin = world.CreateBody(k);
  BodyDef st;
  st.type = BodyType::Static;
  st.position = {0, 2};
  BodyId stat = world.CreateBody(st);
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  // Its own velocity still applies: 1 unit per second for one second.
  EXPECT_NEAR(world.Position(kin).x, 1, 1e-4);
  EXPECT_FLOAT_EQ(world.Position(kin).y, 0);
  EXPECT_FLOAT_EQ(world.Position(stat).y, 2);
  EXPECT_EQ(world.GetBodyType(kin), BodyType::Kinematic);
}

TEST(PhysicsStepping, FixedStepsCarryLeftoverTime) {
  PhysicsWorld world;  // 1/60 s steps
  world.Step(kFrame);
  EXPECT_EQ(world.StepsTaken(), 2);
  // Half a step, too little to run one. It is kept, and the next half completes step 3.
  world.Step(1.0f / 120);
  EXPECT_EQ(world.StepsTaken(), 2);
  world.Step(1.0f / 120);
  EXPECT_EQ(world.StepsTaken(), 3);
  world.Step(10.0f);  // a long hitch is capped, not replayed
  // 10 s would be 600 steps, but one call runs at most 8: 3 + 8 = 11.
  EXPECT_EQ(world.StepsTaken(), 11);
}

TEST(PhysicsStepping, SameInputsGiveTheSameWorld) {
  auto run = [] {
    // Each run builds a fresh world, and the floats are compared exactly, so even a tiny
    // difference between the runs fails the test.
    Scene s;
    s.world.SetVelocity(s.box, {1.5f, 2});
    s.world.SetAngularVelocity(s.box, 90);
    s.Run(90);
    return std::vector<float>{s.world.Position(s.box).x, s.world.Position(s.box).y,
                              s.world.Angle(s.box)};
  };
  EXPECT_EQ(run(), run());
}

TEST(PhysicsBodies, ResizingACollidersKeepsItsContactState) {
  Scene s;
  s.Run(60);
  ColliderDef bigger;
  bigger.size = {1.2f, 1};
  // The collider keeps its id and only the width changes, so the box goes on resting and the
  // contact continues as "stay" instead of ending and starting anew.
  s.world.UpdateCollider(s.boxCollider, bigger);
  EXPECT_EQ(s.Run(1), (std::vector<std::string>{"stay"}));
  s.world.SetTransform(s.box, {0, 6}, 0);
  EXPECT_EQ(s.Run(1), (std::vector<std::string>{"exit"}));
}

}  // namespace
