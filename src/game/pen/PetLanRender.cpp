/*
 * Decides whether a pen slot is open and draws it: the pet's animation if it has one, and the lock
 * while it is closed. Taps are only passed on, to the callbacks the pen has set.
 */
#include "game/pen/PetLanRender.h"

#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "game/pets/PetFrames.h"
#include "ui/widgets/Effect.h"

bool PetLanRender::IsOpen(int index) {
  if (index < GameManager::kOpenPenSlots) return true;
  const auto& lan = GameManager::Instance().petLanAry;
  // With four slots open from the start, slot 6 reads entry 2. An entry the list does not reach
  // counts as locked.
  const int k = index - GameManager::kOpenPenSlots;
  return k < static_cast<int>(lan.size()) && lan[k] == 1;
}

void PetLanRender::setData(std::shared_ptr<GamePetVo> pet, int type_) {
  gamePetVo = std::move(pet);
  type = type_;
  updateData();
}

void PetLanRender::updateData() {
  if (gamePetVo && gamePetVo->petVo) {
    effect_pet->setSprites(PetFrames::Of(*gamePetVo->petVo));
    effect_pet->play(true, false);
    effect_pet->setNativeSize();
  } else {
    effect_pet->stop();
  }
  tran_lock->SetActive(!IsOpen(index));
}

void PetLanRender::onShowInfo() {
  if (gamePetVo && action) action(gamePetVo);
}

void PetLanRender::onUnlock() {
  // The pen refuses slots that do not exist or are open already.
  if (!IsOpen(index) && unlockAction) unlockAction(index - GameManager::kOpenPenSlots);
}

void PetLanRender::disableParam() {
  gamePetVo.reset();
  effect_pet->stop();
}
