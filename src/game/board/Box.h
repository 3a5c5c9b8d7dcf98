#pragma once

#include <functional>
#include <memory>

#include "core/state/GameGiftVo.h"
#include "core/state/GamePetVo.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"

class Effect;

// A gift box standing on the board: it wiggles while it holds a gift; a tap opens it (a puff,
// then a pet of the gift's quality joins the pen and is offered for placing).
class Box : public Behaviour, public IPointerClickHandler {
 public:
  static constexpr float kWiggleSeconds = 2.5f;
  static constexpr float kRestSeconds = 1.0f;

  Effect* effect_box = nullptr;
  Effect* effect_wu = nullptr;
  float time_ = 0;
  bool isplay = false;
  bool isOpen = true;
  std::shared_ptr<GameGiftVo> gameGiftVo;
  std::shared_ptr<GamePetVo> gamePetVo;
  std::function<void(Box*)> action;

  void play(std::shared_ptr<GameGiftVo> gift);
  bool empty() const { return gameGiftVo == nullptr; }
  void OnClick();
  void SetOnClick(std::function<void(Box*)> fn) { action = std::move(fn); }
  void OnPointerClick(PointerEvent& e) override;

 protected:
  void Awake() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void Open();
};
