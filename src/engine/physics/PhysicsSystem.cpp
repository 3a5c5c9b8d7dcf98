/*
 * Mirrors the body and collider components of one scene tree into a PhysicsWorld and carries the
 * results back to the nodes. Bind is the centre of it: it picks the body a collider belongs to and
 * creates, updates or moves the world's collider to match. Adding or removing a body and every
 * Step run it again, so reparenting, resizing or changed settings need no notification. Bodies and
 * colliders are held as ComponentRef and resolved on each use, because a component may be gone by
 * then. An id of 0 on a component means that the world holds nothing for it.
 */
#include "engine/physics/PhysicsSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"

namespace {

// A function-local static is built on first use, so a system created during static initialisation
// still finds the list ready. The pointers are not owned: the constructor adds its system and the
// destructor takes it out.
std::vector<PhysicsSystem*>& Systems() {
  static std::vector<PhysicsSystem*> systems;
  return systems;
}

// The tolerance is absolute. Around 1000 neighbouring floats are about 6e-5 apart, so there any
// change at all counts as a difference.
bool Near(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
bool Near(const PhysicsVec& a, const PhysicsVec& b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// The offset takes part, so a collider that shifts within its body counts as changed. userData is
// left out; Bind sets it to 0 each time.
bool SameShape(const ColliderDef& a, const ColliderDef& b) {
  return a.shape == b.shape && Near(a.size, b.size) && Near(a.radius, b.radius) &&
         Near(a.offset, b.offset) && a.sensor == b.sensor && Near(a.density, b.density) &&
         Near(a.friction, b.friction) && Near(a.restitution, b.restitution);
}

// Positive angles turn x towards y: {1, 0} by 90 degrees gives {0, 1}. Bind passes a negated angle
// to go from world axes to body axes.
Vector2 Rotate(Vector2 v, float degrees) {
  float r = degrees * 3.14159265358979f / 180.f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The nearest enabled body at or above `node` that the world holds.
PhysicsBody* NearestBody(Node* node) {
  for (Node* n = node; n; n = n->Parent()) {
    for (int i = 0; i < n->ComponentCount(); ++i) {
      auto* b = dynamic_cast<PhysicsBody*>(n->ComponentAt(i));
      // The id test matters in RemoveBody, which clears the id before binding again: a body on its
      // way out is passed over even if it still counts as enabled.
      if (b && b->IsActiveAndEnabled() && b->Id() != 0) return b;
    }
  }
  return nullptr;
}

template <class T>
void Prune(std::vector<ComponentRef>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const ComponentRef& r) { return !r; }),
             list.end());
}

}  // namespace

PhysicsSystem::PhysicsSystem(SceneTree& tree, const WorldDef& def) : tree_(tree), world_(def) {
  Systems().push_back(this);
}

// Components can outlive the system, so their back pointers and ids are cleared here; the ids
// would mean nothing once world_ is gone. The world's own objects need no call, as world_ is
// destroyed right after this body.
PhysicsSystem::~PhysicsSystem() {
  auto& all = Systems();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  for (auto& ref : bodies_) {
    if (auto* b = static_cast<PhysicsBody*>(ref.Get())) {
      b->system_ = nullptr;
      b->id_ = 0;
    }
  }
  for (auto& ref : colliders_) {
    if (auto* c = static_cast<Collider*>(ref.Get())) {
      c->system_ = nullptr;
      c->id_ = 0;
      c->ownBody_ = 0;
      c->body_ = {};
    }
  }
}

// If two systems share a tree, the one created first is returned.
PhysicsSystem* PhysicsSystem::ForTree(const SceneTree* tree) {
  if (!tree) return nullptr;
  for (PhysicsSystem* s : Systems()) {
    if (&s->tree_ == tree) return s;
  }
  return nullptr;
}

// Compares addresses only and reads nothing through the pointer, so the system it once named may
// already be gone.
bool PhysicsSystem::IsAlive(const PhysicsSystem* system) {
  const auto& all = Systems();
  return std::find(all.begin(), all.end(), system) != all.end();
}

// Null covers both an id that is not in the map and a component that no longer exists.
Collider* PhysicsSystem::ColliderFor(ColliderId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : static_cast<Collider*>(it->second.Get());
}

void PhysicsSystem::AddBody(PhysicsBody* body) {
  Node* node = body->GetNode();
  BodyDef def;
  def.type = body->Type();
  Vector3 p = node->WorldPosition();
  def.position = {p.x, p.y};
  def.angle = node->WorldRotation();
  def.simulated = body->simulated;
  def.gravityScale = body->gravityScale;
  def.fixedRotation = body->fixedRotation;
  def.linearDamping = body->linearDamping;
  def.angularDamping = body->angularDamping;
  if (body->hasPendingVelocity_)
    def.velocity = {body->pendingVelocity_.x, body->pendingVelocity_.y};
  // The id has to be set before the Bind loop below, because NearestBody skips bodies whose id is
  // 0.
  body->id_ = world_.CreateBody(def);
  // Recording the pose the body was created with keeps the next PushNodeToBody from taking it for
  // a move.
  body->lastPosition_ = p;
  body->lastRotation_ = def.angle;
  bodies_.push_back(body->Ref());
  // Colliders below may have made do with bodies of their own until now.
  for (auto& ref : colliders_) {
    if (auto* c = static_cast<Collider*>(ref.Get())) Bind(c);
  }
}

// Works in three passes: colliders on this body are marked unbound, the body is destroyed, then
// the unbound colliders look for a new home. A child collider with no other body above it ends up
// on a static body of its own. A second call finds id 0 and returns.
void PhysicsSystem::RemoveBody(PhysicsBody* body) {
  if (body->id_ == 0) return;
  for (auto& ref : colliders_) {
    auto* c = static_cast<Collider*>(ref.Get());
    if (c && c->body_.Get() == body) {
      byId_.erase(c->id_);
      c->id_ = 0;  // the world drops the body's fixtures with it
      c->body_ = {};
    }
  }
  world_.DestroyBody(body->id_);
  body->id_ = 0;
  bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                               [&](const ComponentRef& r) { return !r || r.Get() == body; }),
                bodies_.end());
  for (auto& ref : colliders_) {
    if (auto* c = static_cast<Collider*>(ref.Get()); c && c->id_ == 0) Bind(c);
  }
}

void PhysicsSystem::AddCollider(Collider* collider) {
  colliders_.push_back(collider->Ref());
  Bind(collider);
}

// Each id is tested, so a collider that is not bound passes through unharmed. The collider goes
// before its own body, while the body that carries it still exists.
void PhysicsSystem::Detach(Collider* c) {
  if (c->id_) {
    world_.RemoveCollider(c->id_);
    byId_.erase(c->id_);
    c->id_ = 0;
  }
  if (c->ownBody_) {
    world_.DestroyBody(c->ownBody_);
    c->ownBody_ = 0;
  }
  c->body_ = {};
}

void PhysicsSystem::RemoveCollider(Collider* collider) {
  Detach(collider);
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                  [&](const ComponentRef& r) { return !r || r.Get() == collider; }),
                   colliders_.end());
}

// Has three outcomes. With the same owner and shape nothing happens; with the same owner and a new
// shape the collider is updated under its old id, so its byId_ entry stays valid; with a new owner
// it is detached and created again under a new id.
void PhysicsSystem::Bind(Collider* c) {
  Node* node = c->GetNode();
  if (!node) return;
  PhysicsBody* body = NearestBody(node);

  // The shape in world units, centred where the node's rectangle (or origin) is.
  Vector2 scale = node->LossyScale();
  ColliderDef def;
  // Only the size of the scale counts for the shape: a mirrored node with scale {-1, 1} passes {1,
  // 1}.
  c->FillShape(def, {std::fabs(scale.x), std::fabs(scale.y)});
  def.sensor = c->isTrigger;
  def.density = c->density;
  def.friction = c->friction;
  def.restitution = c->bounciness;
  def.userData = 0;
  Vector2 centreLocal = c->offset;
  if (node->IsInterface()) {
    RectF r = node->LocalRect();
    // An interface rectangle need not be centred on the node's origin: {0, 0, 100, 40} moves the
    // centre by {50, 20}.
    centreLocal += Vector2(r.x + r.width / 2, r.y + r.height / 2);
  }
  Vector2 centreWorld = node->LocalToWorld(centreLocal);
  Node* frame = body ? body->GetNode() : node;
  Vector3 origin = frame->WorldPosition();
  // Takes the centre into the body's unrotated axes. With the body at {2, 1} turned 90 degrees and
  // the centre at {2, 3}, the difference {0, 2} becomes {2, 0}. Scale is not divided out, so the
  // offset stays in world units.
  Vector2 local = Rotate(centreWorld - origin.XY(), -frame->WorldRotation());
  def.offset = {local.x, local.y};

  BodyId target = body ? body->Id() : c->ownBody_;
  // Without a body the collider must already sit on its own static one. A node newly placed under
  // a body fails the test, since body_ does not name that body yet.
  bool sameBody = c->id_ != 0 && (body ? c->body_.Get() == body : (!c->body_ && c->ownBody_ != 0));
  if (sameBody) {
    // Step comes here for each collider on each call; the comparison saves rebuilding fixtures
    // that have not changed.
    if (!SameShape(def, c->applied_)) {
      world_.UpdateCollider(c->id_, def);
      c->applied_ = def;
    }
    return;
  }
  Detach(c);
  if (body) {
    target = body->Id();
    c->body_ = body->Ref();
  } else {
    BodyDef own;
    own.type = BodyType::Static;
    own.position = {origin.x, origin.y};
    own.angle = node->WorldRotation();
    c->ownBody_ = target = world_.CreateBody(own);
    c->lastPosition_ = origin;
    c->lastRotation_ = own.angle;
  }
  c->id_ = world_.AddCollider(target, def);
  c->applied_ = def;
  byId_[c->id_] = c->Ref();
}

void PhysicsSystem::PushNodeToBody(PhysicsBody* body) {
  Node* node = body->GetNode();
  Vector3 p = node->WorldPosition();
  float rot = node->WorldRotation();
  // The last pose is the one PullBodyToNode left behind, so only moves made by something else
  // reach the world.
  if (!Near(p.x, body->lastPosition_.x) || !Near(p.y, body->lastPosition_.y) ||
      !Near(rot, body->lastRotation_, 1e-3f)) {
    world_.SetTransform(body->id_, {p.x, p.y}, rot);
    body->lastPosition_ = p;
    body->lastRotation_ = rot;
  }
  if (world_.IsSimulated(body->id_) != body->simulated)
    world_.SetSimulated(body->id_, body->simulated);
  if (world_.GetBodyType(body->id_) != body->Type()) world_.SetBodyType(body->id_, body->Type());
  // A paused body is held where it stands, motion kept aside; it stays in its contacts, so
  // nothing leaves or enters because of the pause.
  const bool paused = node->IsPaused();
  // Velocity is saved only on the first paused step; later ones would read back the zero set
  // below.
  if (paused && !body->held_) {
    body->held_ = true;
    PhysicsVec v = world_.Velocity(body->id_);
    body->heldVelocity_ = {v.x, v.y};
    body->heldSpin_ = world_.AngularVelocity(body->id_);
  }
  if (body->held_) {
    // PullBodyToNode skips paused nodes, so any shift the body picked up in a step is undone here,
    // also on the step that resumes it.
    world_.SetTransform(body->id_, {p.x, p.y}, rot);
    if (paused) {
      world_.SetVelocity(body->id_, {0, 0});
      world_.SetAngularVelocity(body->id_, 0);
    } else {
      body->held_ = false;
      world_.SetVelocity(body->id_, {body->heldVelocity_.x, body->heldVelocity_.y});
      world_.SetAngularVelocity(body->id_, body->heldSpin_);
    }
  }
  world_.SetGravityScale(body->id_, paused ? 0 : body->gravityScale);
}

void PhysicsSystem::PullBodyToNode(PhysicsBody* body) {
  Node* node = body->GetNode();
  if (!body->simulated || body->Type() == BodyType::Static || node->IsPaused()) return;
  PhysicsVec p = world_.Position(body->id_);
  Vector3 current = node->WorldPosition();
  node->SetWorldPosition({p.x, p.y, current.z});
  if (!body->fixedRotation) {
    // The world gives an absolute angle and the node wants one relative to its parent: 50 under a
    // parent at 30 becomes 20.
    float parentRot = node->Parent() ? node->Parent()->WorldRotation() : 0;
    node->SetLocalRotation(world_.Angle(body->id_) - parentRot);
  }
  // Read back from the node, not taken from the world, so rounding in the conversion is not seen
  // as a move on the next step.
  body->lastPosition_ = node->WorldPosition();
  body->lastRotation_ = node->WorldRotation();
}

bool PhysicsSystem::Idle() const {
  auto none = [](const std::vector<ComponentRef>& refs) {
    return std::none_of(refs.begin(), refs.end(), [](const ComponentRef& r) { return r.Get(); });
  };
  return none(bodies_) && none(colliders_);
}

void PhysicsSystem::Step(float dt) {
  Prune<PhysicsBody>(bodies_);
  Prune<Collider>(colliders_);
  std::vector<ComponentRef> colliders = colliders_;
  for (auto& ref : colliders) {
    if (auto* c = static_cast<Collider*>(ref.Get())) {
      Bind(c);
      if (c->ownBody_) {  // a body-less collider follows its node
        Node* n = c->GetNode();
        Vector3 p = n->WorldPosition();
        float rot = n->WorldRotation();
        // Bind does not notice a body-less node that merely moves, since the offset is measured
        // from that same node. The static body therefore has to be moved here.
        if (!Near(p.x, c->lastPosition_.x) || !Near(p.y, c->lastPosition_.y) ||
            !Near(rot, c->lastRotation_, 1e-3f)) {
          world_.SetTransform(c->ownBody_, {p.x, p.y}, rot);
          c->lastPosition_ = p;
          c->lastRotation_ = rot;
        }
      }
    }
  }
  std::vector<ComponentRef> bodies = bodies_;
  for (auto& ref : bodies) {
    if (auto* b = static_cast<PhysicsBody*>(ref.Get()); b && b->id_) PushNodeToBody(b);
  }
  world_.Step(dt);
  for (auto& ref : bodies) {
    if (auto* b = static_cast<PhysicsBody*>(ref.Get()); b && b->id_) PullBodyToNode(b);
  }
  // Listeners may add, remove or destroy things; the reports are a copy.
  std::vector<ContactEvent> events = world_.Contacts();
  for (const auto& e : events) Deliver(e);
}

void PhysicsSystem::Deliver(const ContactEvent& event) {
  // Testing with count first keeps operator[] from inserting an empty entry for an id that has
  // been removed.
  ComponentRef a = byId_.count(event.a) ? byId_[event.a] : ComponentRef();
  ComponentRef b = byId_.count(event.b) ? byId_[event.b] : ComponentRef();
  auto tell = [&](const ComponentRef& selfRef, const ComponentRef& otherRef) {
    auto* self = static_cast<Collider*>(selfRef.Get());
    if (!self || !otherRef) return;
    std::vector<Node*> nodes{self->GetNode()};
    // A collider on a child node also reports to the node that carries its body.
    if (PhysicsBody* body = self->AttachedBody(); body && body->GetNode() != self->GetNode()) {
      nodes.push_back(body->GetNode());
    }
    // Listeners are gathered before any is called, because OnContact may change the component
    // lists being walked.
    std::vector<ComponentRef> listeners;
    for (Node* n : nodes) {
      for (int i = 0; n && i < n->ComponentCount(); ++i) {
        Component* comp = n->ComponentAt(i);
        if (dynamic_cast<ContactListener*>(comp) && comp->IsActiveAndEnabled() && !n->IsPaused()) {
          listeners.push_back(comp->Ref());
        }
      }
    }
    for (auto& ref : listeners) {
      Component* comp = ref.Get();
      auto* me = static_cast<Collider*>(selfRef.Get());
      auto* other = static_cast<Collider*>(otherRef.Get());
      // An earlier listener may have destroyed either collider, so all three are looked up again
      // before each call.
      if (!comp || !me || !other) return;
      dynamic_cast<ContactListener*>(comp)->OnContact(other, me, event.phase);
    }
  };
  tell(a, b);
  tell(b, a);
}
