#pragma once

#include <functional>
#include <memory>

#include "core/state/GamePetVo.h"
#include "ui/frame/BaseRender.h"

class UIEffect;

// One slot of the pen: the pet standing in it (a tap asks for its info) or, for a slot not
// yet unlocked, the lock (a tap offers the unlock). Slots 0–3 are always open; slot i ≥ 4 is
// open when the player's pen entry i − 4 is 1.
class PetLanRender : public BaseRender {
 public:
  UIEffect* effect_pet = nullptr;
  Node* tran_lock = nullptr;
  std::shared_ptr<GamePetVo> gamePetVo;
  std::function<void(const std::shared_ptr<GamePetVo>&)> action;
  // Asks the pen to unlock slot k (the pen holds the video request, so a cell that is reused
  // for another slot never pays the wrong one).
  std::function<void(int)> unlockAction;
  int type = 1;

  void setData(std::shared_ptr<GamePetVo> pet, int type_);
  void setOnInfoFunc(std::function<void(const std::shared_ptr<GamePetVo>&)> fn) {
    action = std::move(fn);
  }
  void onShowInfo();
  void onUnlock();
  void disableParam() override;
  void updateData();
  // Slot `index` is open now.
  static bool IsOpen(int index);
};
