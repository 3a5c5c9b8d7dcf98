#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Connection.h"
#include "engine/scene/NodeRef.h"

class Node;
class SceneTree;
class CloneContext;
class Scheduler;

// Something attached to a node: a picture, a text, a button, or a game behaviour.
//
// Lifecycle (the order is tested in tests/engine/scene_lifecycle_test.cpp):
//   Awake      once, when the component first sits on a node that is in a scene tree and
//              active in the hierarchy (at AddComponent time when the node already is,
//              otherwise when the node is attached or activated). Runs even if disabled.
//   OnEnable   right after Awake and every later time the component becomes active and
//              enabled (node active in hierarchy + Enabled()).
//   Start      once, after the first OnEnable and before any Update or input: at the start
//              of the next frame, or, when input or a frame hook enabled it, just before
//              that frame's updates. A component enabled later in a frame starts on the next.
//   Update     every frame while active and enabled and its node is not paused (see
//              ProcessMode), only when WantsUpdate() is true.
//   OnDisable  when it stops being active and enabled (deactivated, disabled, destroyed).
//   OnDestroy  once, when its node is destroyed or the component is removed, only if it
//              had awoken; after OnDisable.
// What a component connects from code (signal listeners, owned tweens, kept bus
// subscriptions: see Connections()) is cut as soon as it is destroyed (Destroy() on it or its
// node), before the end of the frame; nothing it owns calls back afterwards.
// Across a subtree, activation walks parent-first; deactivation and destruction walk
// children-first. Within a node, components run in the order they were added.
class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node* GetNode() const { return node_; }
  SceneTree* Tree() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy, enabled, in a scene tree, and not being destroyed.
  bool IsActiveAndEnabled() const { return enabledState_; }
  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }
  bool IsDestroying() const { return destroying_; }

  // Removes this component from its node at the end of the frame.
  void Destroy();

  ComponentRef Ref() { return ref_.Get(this); }

  // The owner of this component's code-made connections; closed once it is destroyed.
  ConnectionScope& Connections() { return connections_; }

  // The registered type name ("Image", "ShopDialog"), or empty for unregistered types.
  std::string TypeName() const;

  // Copying for Node::Clone happens in two steps so that references between components of
  // the copied subtree can be remapped: first every component makes a blank instance of its
  // type, then each copies its fields into its blank. The defaults use what the type
  // registered (see ComponentRegistry); a null blank leaves the component out (logged).
  virtual std::unique_ptr<Component> CloneBlank() const;
  virtual void CloneFields(Component& copy, CloneContext& context) const;

  // What the frame's walks look for on a node (drawn, clips, fades a group, takes hits).
  enum Role : uint8_t { kDrawable = 1, kClip = 2, kGroup = 4, kRaycast = 8 };
  uint8_t Roles() const { return roles_; }

  // Shortcuts to the node.
  Node* Find(std::string_view path) const;
  template <class T>
  T* GetComponent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Asked once when the component is enabled in a tree; true puts it on the update list.
  virtual bool WantsUpdate() const { return false; }
  // True while Update would do nothing until input, a tween, a delayed call or another
  // component gives it work: a paced loop may then sleep through frames. Most updates poll,
  // and keep the default.
  virtual bool UpdateIdle() const { return false; }
  // Called right after the component is put on a node (before any lifecycle hook).
  virtual void OnAttached() {}
  // Set once by constructors of engine components.
  void SetRoles(uint8_t roles) { roles_ = roles; }
  // Cancels every delayed call this component started (its timers keep their place).
  void CancelTasks();
  void CancelTasksAndTimers();
  // Cancels its delayed calls and timers and cuts its connections for good (it is being
  // destroyed).
  void CutOff();

 private:
  friend class Node;
  friend class SceneTree;
  friend class Scheduler;

  // Brings the lifecycle state in line with the node's state; safe to call at any time.
  void Sync();
  void TearDown();
  void RunStart();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable called and OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;
  int updateSlot_ = -1;                  // index in the tree's update list
  SceneTree* registeredTree_ = nullptr;  // tree whose lists hold this component
  SceneTree* queuedTree_ = nullptr;      // tree whose destroy queue holds this component
  int scheduledTasks_ = 0;               // delayed tasks this component owns
  Scheduler* scheduler_ = nullptr;       // where they wait
  uint8_t roles_ = 0;
  ConnectionScope connections_;
  WeakRefSlot<Component> ref_;
};
