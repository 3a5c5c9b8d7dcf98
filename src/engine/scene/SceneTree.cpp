/*
 * Drives the scene one frame at a time: components due to start are started, those that want
 * updates are updated, and what was queued for destruction is torn down and freed at the end. The
 * lists hold plain pointers, and an entry that goes away is set to null instead of erased, so an
 * index loop in progress stays valid. Each component also stores its own index into updates_, so
 * the indices must be rewritten whenever that list is compacted.
 */
#include "engine/scene/SceneTree.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "engine/schedule/Scheduler.h"
#include "engine/tween/TweenManager.h"

SceneTree::SceneTree()
    : root_(std::make_unique<Node>("Root")),
      tweens_(std::make_unique<TweenManager>(*this)),
      scheduler_(std::make_unique<Scheduler>(*this)) {
  root_->tree_ = this;
}

// root_ is declared first and would be destroyed last. Resetting it here frees the nodes while the
// tweens, the scheduler and the lists still exist.
SceneTree::~SceneTree() { root_.reset(); }

SceneTree* SceneTree::Current() { return LiveInstance<SceneTree>::Latest(); }

void SceneTree::BeginFrame(float dt) {
  ++frame_;
  deltaTime_ = dt;
  time_ += dt;
  inFrame_ = true;
}

namespace {
// A hook that throws a std::exception is logged and the walk goes on with the next component.
template <class F>
void Guarded(const Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    spdlog::error("{} of '{}' on '{}' threw: {}", hook, c->TypeName(),
                  c->GetNode() ? c->GetNode()->Path() : std::string(), e.what());
  }
}
}  // namespace

// The count is fixed up front: a component enabled by another's Start lands behind the first n
// entries and waits for the next call, and only those n are erased.
void SceneTree::RunStarts() {
  size_t n = starts_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = starts_[i];
    if (!c) continue;
    starts_[i] = nullptr;
    Guarded(c, "Start", [c] { c->RunStart(); });
  }
  starts_.erase(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(n));
}

// Walks the live list up to its size at the start, so components registered during the walk get
// their first update on a later one. walkingUpdates_ keeps UnregisterEnabled from compacting the
// list underneath.
void SceneTree::RunUpdates() {
  walkingUpdates_ = true;
  size_t n = updates_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updates_[i];
    if (!c || !c->started_ || c->destroying_ || c->node_->destroying_ || c->node_->IsPaused())
      continue;
    Guarded(c, "Update", [c, this] { c->Update(deltaTime_); });
  }
  walkingUpdates_ = false;
  if (updateHoles_ > 0) {
    std::erase(updates_, nullptr);
    for (size_t i = 0; i < updates_.size(); ++i) updates_[i]->updateSlot_ = static_cast<int>(i);
    updateHoles_ = 0;
  }
}

void SceneTree::EndFrame() {
  FlushDestroyed();
  inFrame_ = false;
}

void SceneTree::Step(float dt) {
  BeginFrame(dt);
  RunStarts();
  RunUpdates();
  tweens_->Update(dt);
  scheduler_->Update(dt);
  EndFrame();
}

// Components go before nodes in each round. Anything still queued after 64 rounds stays for the
// next call, which bounds hooks that keep destroying more.
void SceneTree::FlushDestroyed() {
  // Teardown hooks may destroy more; keep going until nothing is left.
  for (int round = 0; round < 64 && (!pendingNodes_.empty() || !pendingComponents_.empty());
       ++round) {
    for (size_t i = 0; i < pendingComponents_.size(); ++i) {
      Component* c = pendingComponents_[i];
      if (!c) continue;
      pendingComponents_[i] = nullptr;
      c->queuedTree_ = nullptr;
      // The owner is read before teardown because the component is not touched again afterwards.
      Node* owner = c->node_;
      c->TearDown();
      owner->RemoveDestroyedComponents();
    }
    pendingComponents_.clear();
    for (size_t i = 0; i < pendingNodes_.size(); ++i) {
      Node* n = pendingNodes_[i];
      if (!n) continue;
      // Inside a subtree that is itself going: the top of that subtree frees it.
      if (n->parent_ && n->parent_->destroying_) continue;
      pendingNodes_[i] = nullptr;
      n->pendingTree_ = nullptr;
      n->TearDownSubtree();
      // Detaching hands over ownership, so the reset frees the node. A node without a parent is
      // torn down but not freed here.
      if (n->parent_) n->Detach().reset();
    }
    std::erase(pendingNodes_, nullptr);
  }
}

bool SceneTree::Idle() const {
  if (!pendingNodes_.empty() || !pendingComponents_.empty()) return false;
  for (const Component* c : starts_)
    if (c) return false;
  for (const Component* c : updates_) {
    if (!c || c->destroying_ || c->node_->destroying_ || c->node_->IsPaused()) continue;
    if (!c->started_ || !c->UpdateIdle()) return false;
  }
  return true;
}

int SceneTree::UpdateListSize() const { return static_cast<int>(updates_.size()) - updateHoles_; }

void SceneTree::RegisterEnabled(Component* c) {
  c->registeredTree_ = this;
  if (c->WantsUpdate() && c->updateSlot_ < 0) {
    c->updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(c);
  }
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    starts_.push_back(c);
  }
}

// Outside a walk the list is compacted once there are more than 32 holes and they exceed a quarter
// of it: 33 holes compact a list of 131 entries (132 > 131), but not one of 132.
void SceneTree::UnregisterEnabled(Component* c) {
  if (c->updateSlot_ >= 0) {
    updates_[c->updateSlot_] = nullptr;
    c->updateSlot_ = -1;
    ++updateHoles_;
    if (!walkingUpdates_ && updateHoles_ > 32 &&
        updateHoles_ * 4 > static_cast<int>(updates_.size())) {
      std::erase(updates_, nullptr);
      for (size_t i = 0; i < updates_.size(); ++i) updates_[i]->updateSlot_ = static_cast<int>(i);
      updateHoles_ = 0;
    }
  }
  if (c->startQueued_) {
    for (auto& s : starts_)
      if (s == c) s = nullptr;
    c->startQueued_ = false;
  }
  c->registeredTree_ = nullptr;
}

void SceneTree::QueueDestroy(Node* node) {
  node->pendingTree_ = this;
  pendingNodes_.push_back(node);
}

void SceneTree::QueueDestroy(Component* component) {
  component->queuedTree_ = this;
  pendingComponents_.push_back(component);
}

void SceneTree::ForgetPendingNode(Node* node) {
  for (auto& n : pendingNodes_)
    if (n == node) n = nullptr;
}

void SceneTree::ForgetPendingComponent(Component* component) {
  for (auto& c : pendingComponents_)
    if (c == component) c = nullptr;
}
