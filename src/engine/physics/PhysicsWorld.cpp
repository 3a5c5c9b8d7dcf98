/*
 * Wraps a Box2D world behind numeric ids, degrees and plain structs. Time is advanced in fixed
 * steps from an accumulator, and contact callbacks are noted by Record and turned into enter, stay
 * and exit events by Report at the end of Step. Three stores carry this: changes_ holds the raw
 * begins and ends in order, touching_ the live count per pair, and touchingAtLastReport_ the state
 * last told to the caller. Removal takes a collider out of colliders_ before its Box2D fixture
 * goes, so that Record ignores the callbacks this causes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {

// Degrees per radian: divide on the way into Box2D, multiply on the way out. 90 degrees go in as
// about 1.571.
constexpr float kDegrees = 180.0f / b2_pi;
constexpr int kMaxStepsPerCall = 8;  // a long hitch does not freeze the game catching up

b2BodyType ToBox2d(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  return b2_dynamicBody;
}

}  // namespace

// Box2D calls this inside Step (and when bodies are switched off or removed); the world only
// notes what happened and reports it after the step.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* c) override {
    world_.Record(c->GetFixtureA(), c->GetFixtureB(), true);
  }
  void EndContact(b2Contact* c) override {
    world_.Record(c->GetFixtureA(), c->GetFixtureB(), false);
  }

 private:
  PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(const WorldDef& def)
    : def_(def),
      world_(std::make_unique<b2World>(b2Vec2(def.gravity.x, def.gravity.y))),
      listener_(std::make_unique<Listener>(*this)) {
  // Written as a negation so that NaN is replaced too, along with zero and negative steps.
  if (!(def_.fixedStep > 0)) def_.fixedStep = 1.0f / 60.0f;
  world_->SetContactListener(listener_.get());
}

// Unhooked first, so Box2D cannot call the listener while the members are being destroyed.
PhysicsWorld::~PhysicsWorld() { world_->SetContactListener(nullptr); }

void PhysicsWorld::SetGravity(PhysicsVec gravity) {
  world_->SetGravity(b2Vec2(gravity.x, gravity.y));
  // Sleeping bodies would not notice the new pull.
  for (auto& [id, body] : bodies_) body->SetAwake(true);
}

PhysicsVec PhysicsWorld::Gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

b2Body* PhysicsWorld::GetBody(BodyId id) const {
  auto it = bodies_.find(id);
  return it == bodies_.end() ? nullptr : it->second;
}

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  b2BodyDef bd;
  bd.type = ToBox2d(def.type);
  bd.position.Set(def.position.x, def.position.y);
  bd.angle = def.angle / kDegrees;
  bd.linearVelocity.Set(def.velocity.x, def.velocity.y);
  bd.angularVelocity = def.angularVelocity / kDegrees;
  bd.enabled = def.simulated;
  bd.gravityScale = def.gravityScale;
  bd.fixedRotation = def.fixedRotation;
  bd.linearDamping = def.linearDamping;
  bd.angularDamping = def.angularDamping;
  bd.bullet = def.bullet;
  // Ids count up and are not handed out again, so a stale id finds no body instead of a different
  // one.
  BodyId id = nextBody_++;
  bd.userData.pointer = id;
  b2Body* body = world_->CreateBody(&bd);
  bodies_[id] = body;
  bodyUserData_[id] = def.userData;
  return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
  b2Body* body = GetBody(id);
  if (!body) return;
  std::vector<ColliderId> owned;
  for (const auto& [cid, info] : colliders_) {
    if (info.body == id) owned.push_back(cid);
  }
  for (ColliderId cid : owned) colliders_.erase(cid);  // their end-contact calls are ignored
  world_->DestroyBody(body);
  bodies_.erase(id);
  bodyUserData_.erase(id);
  // Drops the pairs of these colliders as well, so no exit is reported for them.
  for (ColliderId cid : owned) Forget(cid);
}

bool PhysicsWorld::HasBody(BodyId id) const { return bodies_.count(id) > 0; }

b2Fixture* PhysicsWorld::CreateFixture(b2Body* body, const ColliderDef& def, ColliderId id) {
  b2FixtureDef fd;
  b2PolygonShape box;
  b2CircleShape circle;
  if (def.shape == ColliderShape::Box) {
    // SetAsBox takes half sizes: 2 × 1 is passed as 1 × 0.5. The minimum keeps an empty or
    // negative size from making a degenerate shape.
    box.SetAsBox(std::max(0.001f, def.size.x / 2), std::max(0.001f, def.size.y / 2),
                 b2Vec2(def.offset.x, def.offset.y), 0);
    fd.shape = &box;
  } else {
    circle.m_radius = std::max(0.001f, def.radius);
    circle.m_p.Set(def.offset.x, def.offset.y);
    fd.shape = &circle;
  }
  fd.isSensor = def.sensor;
  fd.density = def.density;
  fd.friction = def.friction;
  fd.restitution = def.restitution;
  // Record reads this id to get from a fixture back to its collider.
  fd.userData.pointer = id;
  return body->CreateFixture(&fd);
}

ColliderId PhysicsWorld::AddCollider(BodyId bodyId, const ColliderDef& def) {
  b2Body* body = GetBody(bodyId);
  // An unknown body gives 0, which stands for no collider.
  if (!body) return 0;
  ColliderId id = nextCollider_++;
  colliders_[id] = ColliderInfo{bodyId, nullptr, def};
  colliders_[id].fixture = CreateFixture(body, def, id);
  return id;
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
  auto it = colliders_.find(id);
  if (it == colliders_.end()) return;
  b2Body* body = GetBody(it->second.body);
  // Copied out because erasing the entry below invalidates `it`.
  b2Fixture* fixture = it->second.fixture;
  colliders_.erase(it);
  if (body && fixture) body->DestroyFixture(fixture);
  Forget(id);
}

void PhysicsWorld::UpdateCollider(ColliderId id, const ColliderDef& def) {
  auto it = colliders_.find(id);
  if (it == colliders_.end()) return;
  b2Body* body = GetBody(it->second.body);
  if (!body) return;
  // Rebuilding ends Box2D's contacts; while it happens they are not recorded, and the next
  // report reconciles with what then touches (stay, or exit if the new shape no longer does).
  rebuilding_ = id;
  body->DestroyFixture(it->second.fixture);
  it->second.def = def;
  it->second.fixture = CreateFixture(body, def, id);
  rebuilding_ = 0;
  // Record ignored the ends of the old fixture, so its counts are dropped here. Otherwise a count
  // of 1 would rise to 2 with the new fixture, and one end would leave the pair touching.
  // touchingAtLastReport_ is kept for Report to compare with.
  for (auto t = touching_.begin(); t != touching_.end();) {
    t = (t->first.a == id || t->first.b == id) ? touching_.erase(t) : std::next(t);
  }
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? 0 : it->second.body;
}

uint64_t PhysicsWorld::BodyUserData(BodyId id) const {
  auto it = bodyUserData_.find(id);
  return it == bodyUserData_.end() ? 0 : it->second;
}

uint64_t PhysicsWorld::ColliderUserData(ColliderId id) const {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? 0 : it->second.def.userData;
}

PhysicsVec PhysicsWorld::Position(BodyId id) const {
  b2Body* b = GetBody(id);
  if (!b) return {};
  return {b->GetPosition().x, b->GetPosition().y};
}

float PhysicsWorld::Angle(BodyId id) const {
  b2Body* b = GetBody(id);
  return b ? b->GetAngle() * kDegrees : 0;
}

void PhysicsWorld::SetTransform(BodyId id, PhysicsVec position, float angleDegrees) {
  if (b2Body* b = GetBody(id)) {
    b->SetTransform(b2Vec2(position.x, position.y), angleDegrees / kDegrees);
    // A sleeping body would otherwise stay asleep at its new place, even with nothing under it.
    b->SetAwake(true);
  }
}

PhysicsVec PhysicsWorld::Velocity(BodyId id) const {
  b2Body* b = GetBody(id);
  if (!b) return {};
  return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
}

void PhysicsWorld::SetVelocity(BodyId id, PhysicsVec v) {
  if (b2Body* b = GetBody(id)) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float PhysicsWorld::AngularVelocity(BodyId id) const {
  b2Body* b = GetBody(id);
  return b ? b->GetAngularVelocity() * kDegrees : 0;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float degreesPerSecond) {
  if (b2Body* b = GetBody(id)) b->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void PhysicsWorld::SetSimulated(BodyId id, bool simulated) {
  if (b2Body* b = GetBody(id)) {
    if (b->IsEnabled() == simulated) return;
    // Switching a body off makes Box2D end its contacts at once, so their exits appear in the next
    // report.
    b->SetEnabled(simulated);
    if (simulated) b->SetAwake(true);
  }
}

bool PhysicsWorld::IsSimulated(BodyId id) const {
  b2Body* b = GetBody(id);
  return b && b->IsEnabled();
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
  if (b2Body* b = GetBody(id)) b->SetType(ToBox2d(type));
}

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
  b2Body* b = GetBody(id);
  if (!b) return BodyType::Static;
  switch (b->GetType()) {
    case b2_staticBody:
      return BodyType::Static;
    case b2_kinematicBody:
      return BodyType::Kinematic;
    default:
      return BodyType::Dynamic;
  }
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
  if (b2Body* b = GetBody(id)) {
    b->SetGravityScale(scale);
    // As with SetGravity, a sleeping body would not feel the change.
    b->SetAwake(true);
  }
}

void PhysicsWorld::ApplyImpulse(BodyId id, PhysicsVec impulse) {
  if (b2Body* b = GetBody(id)) b->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void PhysicsWorld::ApplyForce(BodyId id, PhysicsVec force) {
  if (b2Body* b = GetBody(id)) b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void PhysicsWorld::Record(b2Fixture* x, b2Fixture* y, bool began) {
  auto a = static_cast<ColliderId>(x->GetUserData().pointer);
  auto b = static_cast<ColliderId>(y->GetUserData().pointer);
  if (a == rebuilding_ || b == rebuilding_) return;
  if (!colliders_.count(a) || !colliders_.count(b)) return;  // being removed
  // Ordered by id, so 7 touching 3 and 3 touching 7 share one entry.
  Pair pair{std::min(a, b), std::max(a, b)};
  changes_.push_back({pair, began});
  // A new pair starts at 0. Entries are erased at 0, so being in touching_ means touching.
  int& n = touching_[pair];
  n += began ? 1 : -1;
  if (n <= 0) touching_.erase(pair);
}

// Clears a collider from all three contact stores; the pair vanishes without an exit event.
void PhysicsWorld::Forget(ColliderId id) {
  auto involves = [id](const Pair& p) { return p.a == id || p.b == id; };
  changes_.erase(std::remove_if(changes_.begin(), changes_.end(),
                                [&](const Change& c) { return involves(c.pair); }),
                 changes_.end());
  for (auto t = touching_.begin(); t != touching_.end();) {
    t = involves(t->first) ? touching_.erase(t) : std::next(t);
  }
  for (auto t = touchingAtLastReport_.begin(); t != touchingAtLastReport_.end();) {
    t = involves(*t) ? touchingAtLastReport_.erase(t) : std::next(t);
  }
}

void PhysicsWorld::Step(float dt) {
  // A negative dt counts as zero, so time never runs backwards.
  accumulator_ += std::max(0.0f, dt);
  int taken = 0;
  // A small tolerance so 1/30 s is exactly two steps of 1/60 s despite rounding.
  const float eps = def_.fixedStep * 1e-3f;
  // With steps of 1/60 s, a dt of 0.04 takes two steps and leaves about 0.0067 for the next call.
  while (accumulator_ + eps >= def_.fixedStep && taken < kMaxStepsPerCall) {
    world_->Step(def_.fixedStep, def_.velocityIterations, def_.positionIterations);
    accumulator_ -= def_.fixedStep;
    ++taken;
    ++steps_;
  }
  // At the limit the rest is thrown away: 0.5 s at 1/60 runs 8 steps, about 0.133 s, and the
  // backlog is not carried over.
  if (taken == kMaxStepsPerCall) accumulator_ = 0;
  // The tolerance can let the last step take slightly more than there was.
  accumulator_ = std::max(0.0f, accumulator_);
  Report();
}

// Replays the noted changes of each pair, starting from the state last reported. A pair that began
// and ended within one call yields Enter and then Exit; one that touched throughout yields a
// single Stay.
void PhysicsWorld::Report() {
  contacts_.clear();
  std::map<Pair, std::vector<bool>> events;
  for (const auto& c : changes_) events[c.pair].push_back(c.began);
  // A pair matters if it touched before, touches now or changed in between. The set also removes
  // duplicates and fixes the order of the reports.
  std::set<Pair> pairs = touchingAtLastReport_;
  for (const auto& [pair, n] : touching_) pairs.insert(pair);
  for (const auto& [pair, list] : events) pairs.insert(pair);

  std::set<Pair> now;
  for (const Pair& pair : pairs) {
    bool was = touchingAtLastReport_.count(pair) > 0;
    bool is = touching_.count(pair) > 0;
    bool state = was;
    bool reported = false;
    auto emit = [&](ContactPhase phase) {
      contacts_.push_back(ContactEvent{phase, pair.a, pair.b});
      reported = true;
    };
    if (auto it = events.find(pair); it != events.end()) {
      for (bool began : it->second) {
        if (began == state) continue;  // nothing changed from what was last reported
        state = began;
        emit(began ? ContactPhase::Enter : ContactPhase::Exit);
      }
    }
    // Needed where touching_ changed without a noted event, as after UpdateCollider.
    if (state != is) {  // reconcile with what touches now
      state = is;
      emit(is ? ContactPhase::Enter : ContactPhase::Exit);
    }
    if (!reported && was && is) emit(ContactPhase::Stay);
    if (is) now.insert(pair);
  }
  // Becomes the starting state for the next report.
  touchingAtLastReport_ = std::move(now);
  changes_.clear();
}

// Reads the live counts, so it can be ahead of the last report, for instance after a body is
// switched off.
bool PhysicsWorld::IsTouching(ColliderId a, ColliderId b) const {
  return touching_.count(Pair{std::min(a, b), std::max(a, b)}) > 0;
}
