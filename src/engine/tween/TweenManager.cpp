/*
 * Keeps the shared tween cores in one list: Create appends to it, Update advances the entries that
 * are due, and the kill calls end the matching ones. Dead entries leave the list only while no
 * Update is running, so the indexes Update walks stay valid. For that reason the counts test
 * Running() instead of trusting the list's size.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"

TweenManager::~TweenManager() {
  for (auto& t : tweens_) t->Finish();
}

Tween TweenManager::Create(Node* target) {
  auto core = std::make_shared<TweenCore>(this);
  // A dying target yields a handle that is dead from the start and never enters the list.
  if (target && target->IsDestroying()) {
    core->alive_ = false;
    return Tween(core);
  }
  core->Bind(target);
  // A tween made in frame 10 gets 11 here, so Update passes over it until frame 11.
  core->startFrame_ = tree_.FrameCount() + 1;
  tweens_.push_back(core);
  return Tween(core);
}

void TweenManager::Update(float dt) {
  ++updating_;
  int64_t frame = tree_.FrameCount();
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // The copied pointer keeps the core alive through Advance, even if a callback makes the vector
    // reallocate.
    std::shared_ptr<TweenCore> t = tweens_[i];  // callbacks may add tweens
    if (t->Live() && t->startFrame_ <= frame && !t->Held()) t->Advance(dt);
  }
  --updating_;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->alive_; });
}

int TweenManager::KillTarget(Node* target, bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];
    if (!t->alive_) continue;
    if (std::find(t->targets_.begin(), t->targets_.end(), target) == t->targets_.end()) continue;
    t->Kill(complete);
    ++n;
  }
  if (!updating_)
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->alive_; });
  return n;
}

int TweenManager::KillOwned(const OwnerToken& owner) {
  int n = 0;
  // Tweens owned through an expired token already fail Running(), so there is nothing left to
  // count.
  if (owner.expired()) return 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];
    if (!t->Running() || !t->OwnedThrough(owner)) continue;
    t->Kill(false);
    ++n;
  }
  if (!updating_)
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->alive_; });
  return n;
}

int TweenManager::KillAll() {
  int n = 0;
  for (auto& t : tweens_)
    if (t->alive_) {
      t->Kill(false);
      ++n;
    }
  // Inside an Update the dead entries stay until its closing erase.
  if (!updating_) tweens_.clear();
  return n;
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->Running(); }));
}

int TweenManager::EndlessCountOf(const Node* target) const {
  int n = 0;
  for (auto& t : tweens_)
    if (t->Running() && t->loops_ < 0 &&
        std::find(t->targets_.begin(), t->targets_.end(), target) != t->targets_.end())
      ++n;
  return n;
}

bool TweenManager::Idle() const {
  return std::none_of(tweens_.begin(), tweens_.end(),
                      [](const auto& t) { return t->Running() && !t->Held(); });
}

int TweenManager::CountOf(const Node* target) const {
  int n = 0;
  for (auto& t : tweens_)
    if (t->Running() &&
        std::find(t->targets_.begin(), t->targets_.end(), target) != t->targets_.end())
      ++n;
  return n;
}
