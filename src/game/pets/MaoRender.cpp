/*
 * Draws one pet cell and sends its taps to the callback that fits the cell's mode. Data set before
 * Start is only stored, and Start then draws it.
 */
#include "game/pets/MaoRender.h"

#include "core/config/PetVo.h"
#include "core/events/GameEvent.h"
#include "engine/ui/Image.h"
#include "game/pets/PetFrames.h"
#include "ui/widgets/Effect.h"
#include "ui/widgets/LongTapButton.h"

void MaoRender::Awake() {
  BaseRender::Awake();
  btn_longtap->setOnTap([this] { OnTap(); });
  btn_longtap->setOnLongTap([this] { OnLongTap(); });
}

void MaoRender::Start() {
  gouListener_ = EventSubscription(GameEvent::show_gou, [this](const BaseEventVo* vo) {
    // Other cells get this event too, so only the one holding the pet with that id drops its check
    // mark.
    if (vo && gamePetVo && vo->valint == gamePetVo->id) SetGou(false);
  });
  created_ = true;
  updateData();
}

void MaoRender::setData(std::shared_ptr<GamePetVo> pet, int type_) {
  gamePetVo = std::move(pet);
  type = type_;
  if (created_) updateData();
}

void MaoRender::SetGou(bool shown) { tran_gou->SetActive(shown); }

void MaoRender::disableParam() {
  gamePetVo.reset();
  effect_pet->stop();
}

void MaoRender::updateData() {
  // A reused cell must not keep the check mark of its former pet.
  SetGou(false);
  if (!gamePetVo || !gamePetVo->petVo) {
    effect_pet->stop();
    img_skill->SetActive(false);
    return;
  }
  const PetVo& vo = *gamePetVo->petVo;
  effect_pet->setSprites(PetFrames::Of(vo, type == 2));
  effect_pet->play(true, false);
  if (auto* frame = effect_pet->GetComponent<Image>())
    frame->SetSprite(PetFrames::QualityFrame(vo.type));
  img_skill->SetActive(gamePetVo->skillMap.count("skill_1") > 0);
}

void MaoRender::OnTap() {
  if (!gamePetVo) return;
  if (type == 1) {
    if (action) action(gamePetVo);
  } else if (action2) {
    // The cell passes itself along so that the receiver can set its check mark through SetGou.
    action2(gamePetVo, this);
  }
}

void MaoRender::OnLongTap() {
  if (gamePetVo && type != 1 && action) action(gamePetVo);
}
