/*
 * Connects the body and collider components to the physics system of their scene tree. Enabling
 * looks up the system and registers the component, which gives it an id in the world; disabling
 * undoes both. Setters therefore write through to the world only while system_ and id_ are both
 * set.
 */
#include "engine/physics/PhysicsComponents.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"

namespace {

PhysicsSystem* SystemFor(Component& c) {
  PhysicsSystem* s = PhysicsSystem::ForTree(c.Tree());
  if (!s) {
    // One flag serves all components, so only the first one without a system is logged.
    static bool warned = false;
    if (!warned) {
      spdlog::error("physics: '{}' is in a scene without a physics system; it stays still",
                    c.GetNode() ? c.GetNode()->Path() : std::string("?"));
      warned = true;
    }
  }
  return s;
}

// Any unknown string, the empty one included, counts as dynamic.
BodyType ParseType(const std::string& t) {
  if (t == "static") return BodyType::Static;
  if (t == "kinematic") return BodyType::Kinematic;
  return BodyType::Dynamic;
}

}  // namespace

// ---- PhysicsBody

void PhysicsBody::OnEnable() {
  system_ = SystemFor(*this);
  if (system_) system_->AddBody(this);
}

void PhysicsBody::OnDisable() {
  if (system_) system_->RemoveBody(this);
  system_ = nullptr;
}

BodyType PhysicsBody::Type() const { return ParseType(bodyType); }

void PhysicsBody::SetBodyType(const std::string& type) {
  bodyType = type;
  if (system_ && id_) system_->World().SetBodyType(id_, Type());
}

void PhysicsBody::SetSimulated(bool on) {
  simulated = on;
  if (system_ && id_) system_->World().SetSimulated(id_, on);
}

// While paused, the world's velocity is zeroed, so the held value is the true one. Before the body
// exists, the pending value is returned, or zero.
Vector2 PhysicsBody::Velocity() const {
  if (held_) return heldVelocity_;
  if (!system_ || !id_) return hasPendingVelocity_ ? pendingVelocity_ : Vector2();
  PhysicsVec v = system_->World().Velocity(id_);
  return {v.x, v.y};
}

void PhysicsBody::SetVelocity(Vector2 v) {
  if (held_) {
    heldVelocity_ = v;
  } else if (system_ && id_) {
    system_->World().SetVelocity(id_, {v.x, v.y});
  } else {
    // Kept until AddBody creates the body and passes it on as the starting velocity.
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
  }
}

float PhysicsBody::AngularVelocity() const {
  if (held_) return heldSpin_;
  return system_ && id_ ? system_->World().AngularVelocity(id_) : 0;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
  if (held_)
    heldSpin_ = degreesPerSecond;
  else if (system_ && id_)
    system_->World().SetAngularVelocity(id_, degreesPerSecond);
}

void PhysicsBody::AddImpulse(Vector2 impulse) {
  if (system_ && id_) system_->World().ApplyImpulse(id_, {impulse.x, impulse.y});
}

// ---- Colliders

void Collider::OnEnable() {
  system_ = SystemFor(*this);
  if (system_) system_->AddCollider(this);
}

void Collider::OnDisable() {
  if (system_) system_->RemoveCollider(this);
  system_ = nullptr;
}

PhysicsBody* Collider::AttachedBody() const { return static_cast<PhysicsBody*>(body_.Get()); }

void BoxCollider::FillShape(ColliderDef& def, Vector2 scale) const {
  Vector2 s = size;
  // One side at zero or below replaces both: on a world node, 3 × 0 becomes 1 × 1.
  if (s.x <= 0 || s.y <= 0) s = GetNode()->IsInterface() ? GetNode()->Size() : Vector2(1, 1);
  def.shape = ColliderShape::Box;
  def.size = {s.x * scale.x, s.y * scale.y};
}

void CircleCollider::FillShape(ColliderDef& def, Vector2 scale) const {
  float r = radius;
  if (r <= 0) {
    Vector2 s = GetNode()->IsInterface() ? GetNode()->Size() : Vector2(1, 1);
    r = std::min(s.x, s.y) / 2;
  }
  def.shape = ColliderShape::Circle;
  // A circle cannot stretch, so the larger scale wins: a 40 × 20 interface node gives radius 10,
  // and a scale of 2 × 3 makes it 30.
  def.radius = r * std::max(scale.x, scale.y);
}
