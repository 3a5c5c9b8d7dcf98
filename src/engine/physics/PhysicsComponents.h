#pragma once

#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector.h"

class Collider;
class PhysicsSystem;

// A component that wants the contact reports of the colliders on its node (and, for a body,
// of the colliders on its children). Game behaviours mix this in (the contact relay of the
// puzzles). Reports arrive after the physics step, never inside it.
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  // `other` touched `self`, a collider on this node or below it.
  virtual void OnContact(Collider* other, Collider* self, ContactPhase phase) = 0;
};

// A 2D rigid body on its node. The node's world position and rotation are the body's: game
// code may move the node at any time (the body follows at the next step); a simulated
// dynamic body moves the node after each step. Velocities are in world units per second.
class PhysicsBody : public Component {
 public:
  std::string bodyType = "dynamic";  // "dynamic", "kinematic" or "static"
  bool simulated = true;
  float gravityScale = 1;
  bool fixedRotation = false;
  float linearDamping = 0;
  float angularDamping = 0;

  void SetSimulated(bool on);
  bool IsSimulated() const { return simulated; }
  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  void AddImpulse(Vector2 impulse);
  void SetBodyType(const std::string& type);
  BodyType Type() const;
  BodyId Id() const { return id_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  BodyId id_ = 0;
  Vector3 lastPosition_;  // node world position the body last matched
  float lastRotation_ = 0;
  Vector2 pendingVelocity_;
  bool hasPendingVelocity_ = false;
  bool held_ = false;  // paused: its motion waits in heldVelocity_ / heldSpin_
  Vector2 heldVelocity_;
  float heldSpin_ = 0;
};

// A collider shape on a node; it belongs to the nearest body on its node or above it, or,
// with none, to a static body of its own that follows the node.
class Collider : public Component {
 public:
  bool isTrigger = false;  // a sensor: reports contacts, never pushes
  Vector2 offset;          // centre offset in the node's units
  float density = 1;
  float friction = 0.4f;
  float bounciness = 0;

  ColliderId Id() const { return id_; }
  PhysicsBody* AttachedBody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Shape in the node's own units, before scaling to the world.
  virtual void FillShape(ColliderDef& def, Vector2 nodeScale) const = 0;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  ColliderId id_ = 0;
  ComponentRef body_;    // the body it is attached to (null: its own static body)
  BodyId ownBody_ = 0;   // its own static body, when there is no body component
  ColliderDef applied_;  // what the world holds, to notice resizes
  Vector3 lastPosition_;
  float lastRotation_ = 0;
};

// A box; size 0 × 0 takes the node's rectangle (interface nodes) or 1 × 1 (world nodes).
class BoxCollider : public Collider {
 public:
  Vector2 size;

 protected:
  void FillShape(ColliderDef& def, Vector2 nodeScale) const override;
};

// A circle; radius 0 takes half the smaller side of the node's rectangle (or 0.5).
class CircleCollider : public Collider {
 public:
  float radius = 0;

 protected:
  void FillShape(ColliderDef& def, Vector2 nodeScale) const override;
};
