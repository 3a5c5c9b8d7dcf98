/*
 * Takes one gift box from wiggling to handing over its pet. play puts a gift in, Update alternates
 * wiggle and rest, and OnClick checks the tap and starts the puff, whose end calls Open. Open
 * turns the gift into a pet and reports the box through action before it posts show_move, because
 * the board reads its selected box when the move begins.
 */
#include "game/board/Box.h"

#include "core/config/GiftVo.h"
#include "core/config/PetVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "game/events/ShowMoveEventVo.h"
#include "game/pets/PetFrames.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/Effect.h"

namespace {
std::vector<std::string> BoxFrames(int type) {
  std::vector<std::string> out;
  for (int n = 1; n <= 4; ++n)
    out.push_back("effect/box" + std::to_string(type) + "_" + std::to_string(n));
  return out;
}
}  // namespace

void Box::Awake() {
  effect_box->stop();
  effect_wu->stop();
}

void Box::play(std::shared_ptr<GameGiftVo> gift) {
  gameGiftVo = std::move(gift);
  gamePetVo.reset();
  isplay = true;
  isOpen = false;
  time_ = 0;
  if (!gameGiftVo || !gameGiftVo->giftVo) return;
  effect_box->setSprites(BoxFrames(gameGiftVo->giftVo->type));
  effect_box->play(true, false);
}

void Box::Update(float dt) {
  // isOpen starts true and a tap sets it again, so nothing wiggles before the first play or from
  // the tap onwards.
  if (isOpen) return;
  time_ += dt;
  if (isplay && time_ >= kWiggleSeconds) {
    time_ = 0;
    isplay = false;
    effect_box->play(0);
  } else if (!isplay && time_ >= kRestSeconds) {
    time_ = 0;
    isplay = true;
    effect_box->play(true, false);
  }
}

void Box::OnPointerClick(PointerEvent&) { OnClick(); }

void Box::OnClick() {
  if (empty() || isOpen) return;  // no gift: the box takes no taps
  if (BaseDialog::isViewAllShow()) return;
  GameManager& gm = GameManager::Instance();
  if (!gm.HasLanSpace()) {
    SceneTool::prompt("宠栏中没有空位");
    return;
  }
  if (gm.ydIndex == 0) return;
  // Set before the puff starts, so a second tap during it cannot open the box twice.
  isOpen = true;
  effect_box->stop();
  if (!effect_wu) {
    Open();
    return;
  }
  // The box may be gone when the puff ends, so the callback keeps a reference that is resolved
  // then instead of a bare this.
  ComponentRef self = Ref();
  effect_wu->setSprites({"effect/smoke", "effect/boom", "effect/smoke"});
  effect_wu->OnComplete([self] {
    if (auto* box = static_cast<Box*>(self.Get())) box->Open();
  });
  effect_wu->play(false, true);
}

void Box::Open() {
  if (!gameGiftVo) return;
  GameManager& gm = GameManager::Instance();
  // Room is checked again: another box may have taken the last pen slot during the puff.
  if (!gm.HasLanSpace()) {
    SceneTool::prompt("宠栏中没有空位");
    // Starts over with the same gift: play clears isOpen, so the box can be tapped again.
    play(gameGiftVo);
    return;
  }
  std::erase(gm.gameGiftVoAry, gameGiftVo);
  gm.markChanged(SaveRecord::Gift);
  std::shared_ptr<GamePetVo> pet;
  // The first two openings give fixed pets, made with 3 and then 7. oneMap remembers that they
  // were given; later boxes go by the gift's type.
  if (!gm.oneMap.count("pet_1")) {
    gm.oneMap["pet_1"] = "1";
    pet = gm.CreateGamePetVo(3, true);
  } else if (!gm.oneMap.count("pet_2")) {
    gm.oneMap["pet_2"] = "1";
    pet = gm.CreateGamePetVo(7, true);
  } else {
    pet = gm.CreateGamePetVoByT(gameGiftVo->giftVo ? gameGiftVo->giftVo->type : 1);
  }
  gm.markChanged(SaveRecord::One);
  // From here empty() is true and the car may use this slot again, while gamePetVo stays for the
  // board to place.
  gameGiftVo.reset();
  gamePetVo = pet;
  if (!pet || !pet->petVo) return;
  // The board selects the box whose pet is carried now, not the one tapped last: another box
  // tapped during this puff would otherwise hold the move with no pet to place.
  if (action) action(this);
  EventBus::Instance().post(GameEvent::show_move,
                            std::make_shared<ShowMoveEventVo>(PetFrames::Of(*pet->petVo)));
  const std::string species = std::to_string(pet->petVo->id);
  if (!gm.petIdMap.count(species)) {
    gm.petIdMap[species] = 1;
    gm.markChanged(SaveRecord::Base);
    DataTool::reachChengjiu(GameConst::cj_1, 1);
  }
  DataTool::reachChengjiu(GameConst::cj_4, 1);
  EventBus::Instance().post(GameEvent::update_wo);
  DataTool::hideYindao();
  EventBus::Instance().post(GameEvent::click_box_yd);
}
