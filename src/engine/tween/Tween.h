#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Connection.h"
#include "engine/scene/NodeRef.h"
#include "engine/tween/Ease.h"

class Node;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// The state of one tween: a timeline of tracks (property changes and callbacks) bound to the
// nodes they change. A plain tween has one track; a sequence has many, appended one after
// the other or joined to run together. Played by the TweenManager on game time; dies with
// any node it is bound to and with its owner, when it has one (no callbacks then).
class TweenCore {
 public:
  struct Track {
    double start = 0;
    double duration = 0;
    Ease ease = kDefaultEase;
    std::function<float(float)> curve;  // replaces `ease` when set
    std::function<void()> capture;      // reads the start value when the track is reached
    std::function<void(float)> apply;   // eased progress → property
    std::function<void()> callback;     // a callback step (no duration)
    bool captured = false;
    bool fired = false;
    float lastT = -1;
  };

  explicit TweenCore(TweenManager* manager) : manager_(manager) {}
  ~TweenCore();

  bool Alive() const { return alive_; }
  // Alive, and its owner (if any) still there; kills it silently otherwise.
  bool Live();
  bool Running() const { return alive_ && !(owned_ && owner_.expired()); }
  // A node it is bound to, or its owner's node, is paused: it stands still.
  bool Held() const;
  // Owned through `token` (the same scope).
  bool OwnedThrough(const OwnerToken& token) const {
    return owned_ && !owner_.owner_before(token) && !token.owner_before(owner_);
  }
  double CycleDuration() const;
  // Plays dt more seconds; passes leftover time on to the next loop.
  void Advance(double dt);
  void Kill(bool complete);

 private:
  friend class Tween;
  friend class TweenManager;
  friend class Tweens;

  void Bind(Node* target);
  void ReleaseTargets();
  void Evaluate();
  void PrepareTracks();
  void Finish();

  TweenManager* manager_;
  std::vector<Track> tracks_;
  std::vector<Node*> targets_;
  OwnerToken owner_;
  ComponentRef ownerComponent_;  // for pauses; empty for a scope that is no component
  bool owned_ = false;
  int loops_ = 1;  // -1: endless
  LoopType loopType_ = LoopType::Restart;
  double delay_ = 0;
  double delayLeft_ = 0;
  std::function<void()> onComplete_;
  std::function<void()> onStepComplete_;
  std::function<void()> onUpdate_;

  double pos_ = 0;
  int cyclesDone_ = 0;
  bool forward_ = true;
  bool alive_ = true;
  bool paused_ = false;
  bool prepared_ = false;
  bool absorbed_ = false;  // moved into a sequence
  bool sequence_ = false;  // SetEase applies to the last appended track only
  int64_t startFrame_ = 0;
  int id_ = 0;
  double lastAppendStart_ = 0;  // where Join puts its tracks
};

// A handle on a tween (cheap to copy; a default handle or a finished tween does nothing).
// Setters return the handle so that calls chain:
//   Tweens::Scale(box, {1, 1, 1}, 0.3f).OwnedBy(this).OnComplete([this] { ... });
// A tween whose callbacks reach into a component must be owned by it (OwnedBy): the tween
// dies with its target nodes, and with its owner too, wherever the target lives.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  bool IsActive() const { return core_ && core_->Running(); }
  bool IsPlaying() const { return IsActive() && !core_->paused_; }

  Tween& SetEase(Ease ease);  // every track of a plain tween; the last track of a sequence
  Tween& SetEase(std::function<float(float)> curve);
  // loops: how many cycles in all; -1 loops forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  Tween& SetId(int id);
  // Dies (silently) when `owner` is destroyed, or its scope drops; a null or dying owner
  // kills it at once.
  Tween& OwnedBy(Component* owner);
  Tween& OwnedBy(ConnectionScope& owner);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);  // after every cycle
  Tween& OnUpdate(std::function<void()> fn);

  // Sequence building: the tween's tracks are moved in and it stops being separate.
  Tween& Append(Tween other);
  Tween& Join(Tween other);  // runs with the last appended
  Tween& Insert(float at, Tween other);
  Tween& AppendCallback(std::function<void()> fn);
  Tween& InsertCallback(float at, std::function<void()> fn);
  Tween& AppendInterval(float seconds);

  void Pause();
  void Play();
  // Stops it; with complete, first jumps to the end (finite loops) and calls OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  double Duration() const;  // one cycle
  double Elapsed() const;   // into the current cycle
  int CompletedLoops() const;
  int Id() const { return core_ ? core_->id_ : 0; }

  TweenCore* Core() const { return core_.get(); }

 private:
  void Absorb(Tween& other, double at);
  std::shared_ptr<TweenCore> core_;
};
