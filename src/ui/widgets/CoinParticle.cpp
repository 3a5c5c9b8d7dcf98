/*
 * Runs a burst in two timed stages: Play scatters the coins around a point, and after skDelay Fly
 * sends each to the target, where Landed counts it in. _isPlay spans the whole burst and is what
 * create and Play test, so an instance goes back to the pool just by clearing it. The pool holds
 * references per game context, and OnDestroy removes an instance's own entry.
 */
#include "ui/widgets/CoinParticle.h"

#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "core/random/RandomSource.h"
#include "core/state/GameContext.h"
#include "engine/scene/SceneTree.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {
// The bursts one game has made, reused once they finish.
struct CoinBursts {
  std::vector<ComponentRef> made;
};
}  // namespace

std::vector<ComponentRef>& CoinParticle::coinParticleAry() {
  return GameContext::Current().part<CoinBursts>().made;
}

void CoinParticle::Awake() {
  float f = 1;
  if (Tree()) f = static_cast<float>(Tree()->GetCamera().ScreenWidth()) / 750.f;
  // Half the extra width goes into the spread, while coins scale fully: at 1500 pixels f is 2, so
  // 120 becomes 180 and 50 becomes 100.
  spreadRadius += spreadRadius * (f - 1) * 0.5f;
  // A clone of an instance that already made its coins brings them along: reuse those.
  coinList.clear();
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    Node* child = GetNode()->Child(i);
    if (child->Name().rfind("coin_", 0) == 0) coinList.push_back(child);
  }
  // Tops up to coinCount; with 4 coins found, the next is coin_4.
  while (static_cast<int>(coinList.size()) < coinCount) {
    Node* coin =
        GetNode()->CreateChild("coin_" + std::to_string(coinList.size()), Node::Kind::Interface);
    Image* image = coin->AddComponent<Image>();
    image->SetSprite(coinSpr);
    image->raycastTarget = false;
    coin->SetSize(size * f);
    coin->SetActive(false);
    coinList.push_back(coin);
  }
}

void CoinParticle::OnDestroy() {
  // FindPart rather than part: the game may already be gone when its views are torn down.
  CoinBursts* bursts = GameContext::FindPart<CoinBursts>();
  if (!bursts) return;
  std::erase_if(bursts->made, [this](const ComponentRef& r) { return !r || r.Get() == this; });
}

CoinParticle* CoinParticle::create(Node* templateNode) {
  for (auto& ref : coinParticleAry()) {
    auto* particle = dynamic_cast<CoinParticle*>(ref.Get());
    if (particle && !particle->_isPlay && !particle->GetNode()->IsDestroying()) return particle;
  }
  if (!templateNode || !templateNode->Parent()) {
    spdlog::error("coin burst: no template to clone");
    return nullptr;
  }
  std::unique_ptr<Node> copy = templateNode->Clone();
  copy->SetName(templateNode->Name() + "_" + std::to_string(coinParticleAry().size()));
  copy->SetActive(true);
  Node* node = templateNode->Parent()->AddChild(std::move(copy));
  auto* particle = node->GetComponent<CoinParticle>();
  if (!particle) {
    spdlog::error("coin burst: template '{}' has no CoinParticle", templateNode->Name());
    node->Destroy();
    return nullptr;
  }
  coinParticleAry().push_back(particle->Ref());
  return particle;
}

CoinParticle* CoinParticle::OnComplete(std::function<void()> callback) {
  // Stays set after a burst, so a reused instance runs it again unless it is replaced.
  _action = std::move(callback);
  return this;
}

CoinParticle* CoinParticle::Play(Vector3 start) {
  if (_isPlay) return nullptr;
  _isPlay = true;
  count = 0;
  RandomSource& random = Random::Get();
  for (Node* coin : coinList) {
    Tweens::Kill(coin);
    coin->SetActive(true);
    coin->SetWorldPosition({start.x, start.y, 0});
    // A uniform point of the unit disc.
    double angle = random.Uniform(0, 2 * std::numbers::pi);
    // The square root evens out the density: a draw of 0.25 gives half the radius, which encloses
    // a quarter of the area.
    double radius = std::sqrt(random.Uniform(0, 1)) * spreadRadius;
    // Read after the world move, so the offset is taken from the start point.
    Vector2 spot = coin->AnchoredPosition() + Vector2{static_cast<float>(std::cos(angle) * radius),
                                                      static_cast<float>(std::sin(angle) * radius)};
    Tweens::AnchorPos(coin, spot, skDelay);
  }
  StartCoroutine(TimerDelay::DelayToInvoke([this] { Fly(); }, skDelay));
  return this;
}

void CoinParticle::Fly() {
  RandomSource& random = Random::Get();
  Vector3 target = targetPos ? targetPos->WorldPosition() : GetNode()->WorldPosition();
  for (Node* coin : coinList) {
    float seconds = flyDelay * static_cast<float>(random.Uniform(1, 2));
    Tweens::Move(coin, {target.x, target.y, 0}, seconds)
        .SetEase(Ease::InSine)
        .OwnedBy(this)
        .OnComplete([this, coin] { Landed(coin); });
  }
}

void CoinParticle::Landed(Node* coin) {
  coin->SetActive(false);
  if (++count < static_cast<int>(coinList.size())) return;
  // Cleared before the callback, so the callback can start this instance again.
  _isPlay = false;
  if (_action) _action();
}
