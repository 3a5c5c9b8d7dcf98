/*
 * Drives a component through its lifecycle by comparing the state that the node and the flags call
 * for with the hooks already run. Sync is the centre: it runs Awake once, then enters or leaves
 * the enabled state and keeps the tree's lists in step. Destroy marks the component and cuts its
 * calls at once; TearDown runs the last hooks, through the tree's queue or directly when there is
 * no tree.
 */
#include "engine/scene/Component.h"

#include <spdlog/spdlog.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/schedule/Scheduler.h"

Node* value_detail::NodeOf(Component* c) { return c ? c->GetNode() : nullptr; }

Component::Component() = default;

ConnectionScope* ScopeOf(Component* owner) { return owner ? &owner->Connections() : nullptr; }

void Component::CancelTasksAndTimers() {
  // True drops the timers as well; CancelTasks passes false, so timers survive a disable.
  if (scheduledTasks_ > 0 && scheduler_) scheduler_->CancelOwner(this, true);
}

void Component::CutOff() {
  CancelTasksAndTimers();
  connections_.Close();
}

void Component::CancelTasks() {
  if (scheduledTasks_ > 0 && scheduler_) scheduler_->CancelOwner(this, false);
}

Component::~Component() {
  CancelTasksAndTimers();
  // The tree may still hold this pointer in its destroy queue or enabled lists, and both must drop
  // it before the memory goes.
  if (queuedTree_) queuedTree_->ForgetPendingComponent(this);
  if (registeredTree_) registeredTree_->UnregisterEnabled(this);
}

SceneTree* Component::Tree() const { return node_ ? node_->Tree() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Sync();
}

void Component::Destroy() {
  if (destroying_ || !node_) return;
  // Marked first, so a repeated call stops at the guard above and Sync can no longer wake or
  // enable the component.
  destroying_ = true;
  CutOff();
  if (SceneTree* tree = node_->Tree()) {
    tree->QueueDestroy(this);
  } else {
    // Without a tree there is no end of frame to wait for, so teardown happens now.
    TearDown();
    node_->RemoveDestroyedComponents();
  }
}

std::string Component::TypeName() const {
  const TypeInfo* info = ComponentRegistry::TypeOf(*this);
  return info ? info->name : std::string();
}

std::unique_ptr<Component> Component::CloneBlank() const {
  const TypeInfo* info = ComponentRegistry::TypeOf(*this);
  if (!info || !info->factory) return nullptr;
  return info->factory();
}

void Component::CloneFields(Component& copy, CloneContext& context) const {
  copy.enabled_ = enabled_;
  // Runs from the component's own type up through its bases. The field copiers cast without a
  // check, so the copy must be of the same type as the source.
  for (const TypeInfo* t = ComponentRegistry::TypeOf(*this); t; t = t->base)
    for (auto& f : t->fields)
      if (f.copy) f.copy(*this, copy, context);
}

Node* Component::Find(std::string_view path) const { return node_ ? node_->Find(path) : nullptr; }

void Component::Sync() {
  if (destroyed_ || !node_) return;
  SceneTree* tree = node_->Tree();
  // Left the tree it scheduled in: its calls and timers there go.
  if (scheduledTasks_ > 0 && scheduler_ && &scheduler_->Tree() != tree)
    scheduler_->CancelOwner(this, true);
  bool live = tree && node_->ActiveInHierarchy();
  if (live && !awoken_ && !destroying_ && !node_->IsDestroying()) {
    // Set before the call, because Awake may change the node and lead back into Sync, which would
    // then run Awake again.
    awoken_ = true;
    Awake();
    // Awake may have destroyed, moved or deactivated the component, so the tree and its state are
    // read again.
    if (destroyed_ || !node_) return;
    tree = node_->Tree();
    live = tree && node_->ActiveInHierarchy();
  }
  bool want = live && awoken_ && enabled_ && !destroying_;
  // Only the registration changes here: the component stays enabled, so neither OnDisable nor
  // OnEnable runs.
  if (want && enabledState_ && registeredTree_ != tree) {  // moved to another tree
    if (registeredTree_) {
      CancelTasks();
      registeredTree_->UnregisterEnabled(this);
    }
    tree->RegisterEnabled(this);
  }
  if (want && !enabledState_) {
    // State and registration are settled before OnEnable, so a SetEnabled(false) inside that hook
    // finds them in place and goes straight on to OnDisable.
    enabledState_ = true;
    tree->RegisterEnabled(this);
    OnEnable();
  } else if (!want && enabledState_) {
    enabledState_ = false;
    CancelTasks();
    if (registeredTree_) {
      SceneTree* was = registeredTree_;
      was->UnregisterEnabled(this);
    }
    OnDisable();
  }
}

void Component::RunStart() {
  startQueued_ = false;
  // If the component was disabled after queuing, started_ stays false, so a later queuing can
  // still run Start.
  if (started_ || !enabledState_ || destroying_) return;
  started_ = true;
  Start();
}

void Component::TearDown() {
  if (destroyed_) return;
  destroying_ = true;
  if (enabledState_) {
    enabledState_ = false;
    CancelTasks();
    if (registeredTree_) registeredTree_->UnregisterEnabled(this);
    OnDisable();
  }
  CutOff();  // also calls started in Awake by a component that never got enabled
  if (awoken_) OnDestroy();
  destroyed_ = true;
}
