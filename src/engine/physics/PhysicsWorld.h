#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/ContactPhase.h"

class b2World;
class b2Body;
class b2Fixture;

// 2D physics on Box2D, in world units (1 world unit = 100 interface units). Objects are made
// from definition structs (defaults below, override what you need). The world advances in
// fixed steps; contact reports are collected during a step and handed out after it.

struct PhysicsVec {
  float x = 0;
  float y = 0;
};

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  PhysicsVec position;
  float angle = 0;  // degrees, counter-clockwise
  PhysicsVec velocity;
  float angularVelocity = 0;  // degrees per second
  bool simulated = true;      // off: no motion, no contacts, until switched on
  float gravityScale = 1;
  bool fixedRotation = false;
  float linearDamping = 0;
  float angularDamping = 0;
  bool bullet = false;
  uint64_t userData = 0;  // the owner's tag (the physics components keep their node here)
};

enum class ColliderShape { Box, Circle };

struct ColliderDef {
  ColliderShape shape = ColliderShape::Box;
  PhysicsVec size{1, 1};  // box: full width and height
  float radius = 0.5f;    // circle
  PhysicsVec offset;      // centre relative to the body
  bool sensor = false;    // reports contacts, never pushes
  float density = 1;
  float friction = 0.4f;
  float restitution = 0;
  uint64_t userData = 0;
};

using BodyId = uint32_t;      // 0 is never a body
using ColliderId = uint32_t;  // 0 is never a collider

// Two colliders started touching (enter), are still touching (stay, once per frame after the
// frame they entered) or stopped touching (exit). `a` < `b`: the collider created first.
struct ContactEvent {
  ContactPhase phase;
  ColliderId a;
  ColliderId b;
};

struct WorldDef {
  PhysicsVec gravity{0, -9.81f};
  float fixedStep = 1.0f / 60.0f;  // seconds per Box2D step
  int velocityIterations = 8;
  int positionIterations = 3;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldDef& def = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(PhysicsVec gravity);
  PhysicsVec Gravity() const;

  BodyId CreateBody(const BodyDef& def);
  // Removes the body and its colliders; contacts involving them report nothing more.
  void DestroyBody(BodyId body);
  bool HasBody(BodyId body) const;
  ColliderId AddCollider(BodyId body, const ColliderDef& def);
  void RemoveCollider(ColliderId collider);
  BodyId BodyOf(ColliderId collider) const;
  uint64_t BodyUserData(BodyId body) const;
  uint64_t ColliderUserData(ColliderId collider) const;

  PhysicsVec Position(BodyId body) const;
  float Angle(BodyId body) const;  // degrees
  // Moves the body at once (dragging, resets); it keeps its velocity.
  void SetTransform(BodyId body, PhysicsVec position, float angleDegrees);
  PhysicsVec Velocity(BodyId body) const;
  void SetVelocity(BodyId body, PhysicsVec velocity);
  float AngularVelocity(BodyId body) const;  // degrees per second
  void SetAngularVelocity(BodyId body, float degreesPerSecond);
  void SetSimulated(BodyId body, bool simulated);
  bool IsSimulated(BodyId body) const;
  void SetBodyType(BodyId body, BodyType type);
  BodyType GetBodyType(BodyId body) const;
  void SetGravityScale(BodyId body, float scale);
  void ApplyImpulse(BodyId body, PhysicsVec impulse);
  void ApplyForce(BodyId body, PhysicsVec force);
  // Box/circle geometry changes (a resized node): the collider is rebuilt with the same id.
  void UpdateCollider(ColliderId collider, const ColliderDef& def);

  // Advances by `dt` seconds in fixed steps (leftover time carries to the next call), then
  // fills Contacts(). Contact changes made between steps (a body switched off) are reported
  // with the next step.
  void Step(float dt);
  // The reports of the last Step: ordered by (a, b), and for one pair in the order they
  // happened. Pairs touching since an earlier frame report one "stay".
  const std::vector<ContactEvent>& Contacts() const { return contacts_; }
  bool IsTouching(ColliderId a, ColliderId b) const;
  int StepsTaken() const { return steps_; }

 private:
  class Listener;
  struct Pair {
    ColliderId a;
    ColliderId b;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct Change {
    Pair pair;
    bool began;
  };
  b2Body* GetBody(BodyId id) const;
  b2Fixture* CreateFixture(b2Body* body, const ColliderDef& def, ColliderId id);
  void Record(b2Fixture* x, b2Fixture* y, bool began);
  void Forget(ColliderId collider);
  void Report();

  WorldDef def_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  float accumulator_ = 0;
  int steps_ = 0;
  uint32_t nextBody_ = 1;
  uint32_t nextCollider_ = 1;
  std::map<BodyId, b2Body*> bodies_;
  std::map<BodyId, uint64_t> bodyUserData_;
  ColliderId rebuilding_ = 0;
  struct ColliderInfo {
    BodyId body;
    b2Fixture* fixture;
    ColliderDef def;
  };
  std::map<ColliderId, ColliderInfo> colliders_;
  std::vector<Change> changes_;   // begin/end since the last report, in order
  std::map<Pair, int> touching_;  // pairs touching now (Box2D may hold several contacts)
  std::set<Pair> touchingAtLastReport_;
  std::vector<ContactEvent> contacts_;
};
