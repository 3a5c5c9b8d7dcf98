#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

// The coin burst: coins spring out around a start point, then fly to a target (the gold
// display) and vanish; when the last one lands the completion callback runs once. Instances
// are pooled: create() hands out a free one or clones the template.
class CoinParticle : public Behaviour {
 public:
  std::string coinSpr = "effect/coin";  // "atlas/picture"
  Node* targetPos = nullptr;
  int coinCount = 10;
  float spreadRadius = 120;  // interface units
  Vector2 size{50, 50};      // interface units
  float skDelay = 0.3f;      // burst seconds
  float flyDelay = 0.2f;     // base flight seconds (each coin takes 1–2 times this)
  std::vector<Node*> coinList;
  static std::vector<ComponentRef>& coinParticleAry();
  bool _isPlay = false;
  int count = 0;
  std::function<void()> _action;

  // A free pooled instance, or a new clone of `templateNode` under the same parent.
  static CoinParticle* create(Node* templateNode);
  // Starts a burst at the world position `start`; refused (null) while playing.
  CoinParticle* Play(Vector3 start);
  bool isPlay() const { return _isPlay; }
  CoinParticle* OnComplete(std::function<void()> callback);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Fly();
  void Landed(Node* coin);
};
