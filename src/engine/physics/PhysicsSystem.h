#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/NodeRef.h"

class SceneTree;
class PhysicsBody;
class Collider;

// The physics of one scene tree: its world and the body and collider components in it. The
// app loop calls Step once per frame (after tweens and delays): nodes moved by game code carry
// their bodies along, the world steps, simulated bodies move their nodes, then the contact
// reports go to the ContactListeners of both colliders' nodes, in the world's fixed order.
// Bodies under a paused node are held where they stand (velocity kept for the resume) and
// their listeners hear nothing.
// Components find the system of their tree; without one they stay inert (logged once).
class PhysicsSystem {
 public:
  explicit PhysicsSystem(SceneTree& tree, const WorldDef& def = {});
  ~PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  static PhysicsSystem* ForTree(const SceneTree* tree);
  // Whether `system` is a system that has not been destroyed yet.
  static bool IsAlive(const PhysicsSystem* system);

  PhysicsWorld& World() { return world_; }
  SceneTree& Tree() { return tree_; }
  void Step(float dt);
  // No body or collider in the world: a step would do nothing.
  bool Idle() const;

  // The collider component behind an id of the world, or null.
  Collider* ColliderFor(ColliderId id) const;

 private:
  friend class PhysicsBody;
  friend class Collider;
  void AddBody(PhysicsBody* body);
  void RemoveBody(PhysicsBody* body);
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void Detach(Collider* collider);
  void Bind(Collider* collider);
  void PushNodeToBody(PhysicsBody* body);
  void PullBodyToNode(PhysicsBody* body);
  void Deliver(const ContactEvent& event);

  SceneTree& tree_;
  PhysicsWorld world_;
  std::vector<ComponentRef> bodies_;
  std::vector<ComponentRef> colliders_;
  std::map<ColliderId, ComponentRef> byId_;
};
