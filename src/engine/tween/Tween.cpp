/*
 * Runs tweens as lists of timed tracks and provides the chaining handle that configures and
 * combines them. Advance consumes the frame time, first for the delay and then cycle by cycle, and
 * Evaluate applies the tracks at each position. A Tween acts on a shared TweenCore, and its
 * setters do nothing once that is inactive. Sequences are built by Absorb, which moves another
 * tween's tracks over with shifted start times. Callbacks may end the tween or its owner, so Live
 * is checked again after each of them before work goes on.
 */
#include "engine/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

namespace {
// Frame dts add up in floating point; this close to the end counts as the end.
constexpr double kEps = 1e-6;

// Catches std::exception, so a throwing callback is logged and the tween goes on.
template <class F>
void SafeCall(const F& f, const char* what) {
  if (!f) return;
  try {
    f();
  } catch (const std::exception& e) {
    spdlog::error("tween {} threw: {}", what, e.what());
  }
}
}  // namespace

TweenCore::~TweenCore() { ReleaseTargets(); }

// The latest end of any track, so overlapping tracks are not added up; 0 without tracks.
double TweenCore::CycleDuration() const {
  double d = 0;
  for (auto& t : tracks_) d = std::max(d, t.start + t.duration);
  return d;
}

// Each target is listed once, so the count raised here matches the one ReleaseTargets takes back.
// The pointers are raw: a node must still exist when it is released.
void TweenCore::Bind(Node* target) {
  if (!target) return;
  if (std::find(targets_.begin(), targets_.end(), target) != targets_.end()) return;
  targets_.push_back(target);
  ++target->boundTweens_;
  target->tweenOwner_ = manager_;
}

void TweenCore::ReleaseTargets() {
  for (Node* n : targets_) --n->boundTweens_;
  targets_.clear();
}

// More than a query: when the owner's token has expired it ends the tween and drops the completion
// callback, which may refer to the dead owner.
bool TweenCore::Live() {
  if (alive_ && owned_ && owner_.expired()) {
    onComplete_ = nullptr;
    Finish();
  }
  return alive_;
}

// Advance does not consult this, so whoever drives the tween has to ask before advancing it.
bool TweenCore::Held() const {
  for (const Node* n : targets_)
    if (n->IsPaused()) return true;
  Component* owner = ownerComponent_.Get();
  return owner && owner->GetNode() && owner->GetNode()->IsPaused();
}

void TweenCore::PrepareTracks() {
  prepared_ = true;
  // A stable sort keeps tracks with equal start times in the order they were added.
  std::stable_sort(tracks_.begin(), tracks_.end(),
                   [](const Track& a, const Track& b) { return a.start < b.start; });
}

void TweenCore::Finish() {
  alive_ = false;
  ReleaseTargets();
}

void TweenCore::Evaluate() {
  double d = CycleDuration();
  // pos_ counts up in both directions; a backward cycle mirrors it, so 0.5 into a cycle of 2 reads
  // the tracks at 1.5.
  double pp = forward_ ? pos_ : d - pos_;
  auto step = [&](Track& t) {
    if (t.callback) {
      bool reached = forward_ ? pp + kEps >= t.start : pp <= t.start + kEps;
      if (!t.fired && reached) {
        t.fired = true;
        SafeCall(t.callback, "callback");
      }
      return;
    }
    double end = t.start + t.duration;
    // Tracks the play head has not reached in this cycle keep their value.
    if (forward_ ? pp + kEps < t.start : pp > end + kEps) return;
    // Start values are captured when the track is first reached, so they include what earlier
    // tracks did. Later cycles reuse them.
    if (!t.captured) {
      t.captured = true;
      if (t.capture) t.capture();
    }
    // At or past its end a track gets exactly 1, so it lands on its target despite rounding.
    // Before that, a track from 1 to 3 seen at 2 gives 0.5; going backward the clamp holds it at 0
    // below its start.
    float lin = 1;
    if (t.duration > 0 && pp + kEps < end)
      lin = static_cast<float>(std::clamp((pp - t.start) / t.duration, 0.0, 1.0));
    if (lin == t.lastT) return;
    t.lastT = lin;
    float eased = t.curve ? t.curve(lin) : EaseValue(t.ease, lin);
    if (t.apply) t.apply(eased);
  };
  // A callback step may destroy the owner: checked before every step.
  if (forward_) {
    for (size_t i = 0; i < tracks_.size() && Live(); ++i) step(tracks_[i]);
  } else {
    for (size_t i = tracks_.size(); i-- > 0 && Live();) step(tracks_[i]);
  }
}

void TweenCore::Advance(double dt) {
  if (!Live() || paused_) return;
  if (!prepared_) PrepareTracks();
  double left = dt;
  if (delayLeft_ > 0) {
    double use = std::min(delayLeft_, left);
    delayLeft_ -= use;
    // Time beyond the delay is played in the same frame: 0.5 of delay and a dt of 0.6 leave 0.1.
    left -= use;
    if (delayLeft_ > kEps) return;
    delayLeft_ = 0;
  }
  double d = CycleDuration();
  while (alive_) {
    // A step stops at the cycle's end so its callbacks run before the next cycle begins. At 0.9 of
    // a cycle of 1, a dt of 0.3 plays 0.1, ends the cycle and plays 0.2 of the next.
    double step = std::min(left, d - pos_);
    pos_ += step;
    left -= step;
    Evaluate();
    if (!Live()) return;
    SafeCall(onUpdate_, "update");
    if (!Live()) return;
    if (pos_ + kEps < d) return;
    // A cycle ends.
    ++cyclesDone_;
    SafeCall(onStepComplete_, "step callback");
    if (!Live()) return;
    if (loops_ >= 0 && cyclesDone_ >= loops_) {
      // The callback is moved out and the targets released first, so it runs when the tween has
      // already ended.
      auto done = std::move(onComplete_);
      Finish();
      SafeCall(done, "completion");
      return;
    }
    pos_ = 0;
    if (loopType_ == LoopType::Yoyo) forward_ = !forward_;
    for (auto& t : tracks_) t.fired = false;
    // A zero-length cycle loops once per frame instead of forever.
    if (left <= kEps || d <= 0) return;
  }
}

// Completing plays what is left through Advance, which returns early while paused or delayed, so
// both are cleared. An endless tween has no end to play to and is just stopped, without its
// completion callback.
void TweenCore::Kill(bool complete) {
  if (!Live()) return;
  if (complete && loops_ >= 0) {
    paused_ = false;
    delayLeft_ = 0;
    double d = CycleDuration();
    // Play the remaining cycles to their end (callbacks included).
    for (int guard = 0; alive_ && guard <= loops_ + 1; ++guard)
      Advance(d - pos_ + (d <= 0 ? 0 : kEps));
    if (alive_) Finish();
    return;
  }
  onComplete_ = nullptr;
  Finish();
}

// ---- Handle

Tween& Tween::SetEase(Ease ease) {
  if (!IsActive() || core_->tracks_.empty()) return *this;
  if (core_->sequence_) {
    core_->tracks_.back().ease = ease;
    // Evaluate prefers a custom curve over the named ease, so an old curve must be cleared for the
    // new ease to count.
    core_->tracks_.back().curve = nullptr;
  } else {
    for (auto& t : core_->tracks_) {
      t.ease = ease;
      t.curve = nullptr;
    }
  }
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (IsActive() && !core_->tracks_.empty()) core_->tracks_.back().curve = std::move(curve);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!IsActive()) return *this;
  // Any negative count means endless and is stored as -1; 0 becomes 1.
  core_->loops_ = loops < 0 ? -1 : std::max(1, loops);
  core_->loopType_ = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (IsActive()) {
    // delay_ keeps the full value for Absorb, while delayLeft_ is counted down by Advance.
    core_->delay_ = seconds;
    core_->delayLeft_ = seconds;
  }
  return *this;
}

Tween& Tween::SetId(int id) {
  if (IsActive()) core_->id_ = id;
  return *this;
}

Tween& Tween::OwnedBy(Component* owner) {
  ConnectionScope* scope = ScopeOf(owner);
  if (!scope) {
    // Without a scope the tween is ended at once and does not run unowned.
    Kill();
    return *this;
  }
  OwnedBy(*scope);
  if (IsActive()) core_->ownerComponent_ = owner->Ref();
  return *this;
}

Tween& Tween::OwnedBy(ConnectionScope& owner) {
  if (!IsActive()) return *this;
  core_->owner_ = owner.Token();
  core_->owned_ = true;
  // Ends the tween right away if the owner is already gone.
  core_->Live();
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (IsActive()) core_->onComplete_ = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (IsActive()) core_->onStepComplete_ = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (IsActive()) core_->onUpdate_ = std::move(fn);
  return *this;
}

// The other tween's delay becomes part of the offset: a delay of 0.5 appended at 2 starts at 2.5.
// Its completion callback turns into a track at its end, and the tween itself is finished, so its
// handle becomes inactive.
void Tween::Absorb(Tween& other, double at) {
  if (!IsActive() || !other.IsActive() || other.core_ == core_) return;
  TweenCore& o = *other.core_;
  if (o.loops_ != 1) spdlog::warn("a looping tween appended to a sequence plays once");
  double offset = at + o.delay_;
  for (auto& t : o.tracks_) {
    TweenCore::Track copy = std::move(t);
    copy.start += offset;
    core_->tracks_.push_back(std::move(copy));
  }
  if (o.onComplete_) {
    TweenCore::Track cb;
    cb.start = offset + o.CycleDuration();
    cb.callback = std::move(o.onComplete_);
    core_->tracks_.push_back(std::move(cb));
  }
  // Cleared only now because CycleDuration above still reads the start and duration of the tracks.
  o.tracks_.clear();
  // Binding before o.Finish() releases them keeps each node's count from dropping to zero in
  // between.
  for (Node* n : o.targets_) core_->Bind(n);
  if (o.owned_ && !core_->owned_) {  // the sequence takes over the step's owner
    core_->owner_ = o.owner_;
    core_->ownerComponent_ = o.ownerComponent_;
    core_->owned_ = true;
  }
  o.absorbed_ = true;
  o.Finish();
  core_->sequence_ = true;
  core_->prepared_ = false;
}

Tween& Tween::Append(Tween other) {
  if (!IsActive()) return *this;
  // Read before Absorb lengthens the cycle. Join uses the stored start: after appending 1 second
  // and then 2, a joined tween starts at 1.
  double at = core_->CycleDuration();
  core_->lastAppendStart_ = at;
  Absorb(other, at);
  return *this;
}

Tween& Tween::Join(Tween other) {
  if (IsActive()) Absorb(other, core_->lastAppendStart_);
  return *this;
}

Tween& Tween::Insert(float at, Tween other) {
  if (IsActive()) Absorb(other, at);
  return *this;
}

// Leaves lastAppendStart_ alone, so a following Join still lines up with the tween appended
// before.
Tween& Tween::AppendCallback(std::function<void()> fn) {
  if (!IsActive()) return *this;
  return InsertCallback(static_cast<float>(core_->CycleDuration()), std::move(fn));
}

Tween& Tween::InsertCallback(float at, std::function<void()> fn) {
  if (!IsActive()) return *this;
  TweenCore::Track t;
  t.start = at;
  t.callback = std::move(fn);
  core_->tracks_.push_back(std::move(t));
  core_->sequence_ = true;
  core_->prepared_ = false;
  return *this;
}

// A track with nothing to apply; it only makes the cycle longer, and a following Join starts
// together with the pause.
Tween& Tween::AppendInterval(float seconds) {
  if (!IsActive()) return *this;
  TweenCore::Track t;
  t.start = core_->CycleDuration();
  t.duration = seconds;
  core_->lastAppendStart_ = t.start;
  core_->tracks_.push_back(std::move(t));
  core_->sequence_ = true;
  core_->prepared_ = false;
  return *this;
}

void Tween::Pause() {
  if (IsActive()) core_->paused_ = true;
}

void Tween::Play() {
  if (IsActive()) core_->paused_ = false;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

// One cycle, without delay or loops.
double Tween::Duration() const { return core_ ? core_->CycleDuration() : 0; }
// Position within the current cycle; it returns to 0 at each new one.
double Tween::Elapsed() const { return core_ ? core_->pos_ : 0; }
int Tween::CompletedLoops() const { return core_ ? core_->cyclesDone_ : 0; }
