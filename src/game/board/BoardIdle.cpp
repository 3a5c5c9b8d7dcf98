/*
 * Works out from the game state and the board whether the player can still act here. Three
 * separate tests cover nesting a pen pet, opening a gift and buying a nest; one that succeeds is
 * enough to make boardLeavesNothingToDo false.
 */
#include "game/board/BoardIdle.h"

#include <algorithm>

#include "core/config/PetVo.h"
#include "core/config/WoVo.h"
#include "core/state/GameManager.h"
#include "game/board/Chongwuwo.h"
#include "game/board/Wo.h"

bool penPetMayBeNested(const GameManager& gm) {
  if (!gm.HasWoSpace()) return false;
  const auto pen = gm.GetLanGamePetVoAry();
  return std::any_of(pen.begin(), pen.end(), [&gm](const auto& pet) {
    return pet && pet->petVo && !gm.hasWoSamePet(pet->petVo->id);
  });
}

namespace {
bool mayBuyANest(const GameManager& gm, const Chongwuwo& board) {
  return std::any_of(board.woAry.begin(), board.woAry.end(), [&](const Wo* wo) {
    if (wo->IsUnlocked() || !wo->gameWoVo || !wo->gameWoVo->woVo) return false;
    // With jiesuoIndex 1, only nests that need region 0 pass; a nest that needs region 1 waits for
    // jiesuoIndex 2.
    if (wo->RegionNeeded() >= board.jiesuoIndex) return false;
    const WoVo& vo = *wo->gameWoVo->woVo;
    if (gm.GetGamePetNum() < GameManager::SpeciesNeeded(vo.type)) return false;
    return vo.unlock == 1 ? gm.gold >= vo.cost : gm.zuan >= vo.cost;
  });
}

bool giftWaits(const GameManager& gm) {
  // A box on the board counts only while the pen has room, since opening it needs a slot.
  if (!gm.GetGiftSceneVoAry().empty() && gm.HasLanSpace()) return true;
  return std::any_of(gm.gameGiftVoAry.begin(), gm.gameGiftVoAry.end(),
                     [](const auto& gift) { return gift && gift->state == GameGiftVo::kArrived; });
}
}  // namespace

bool boardLeavesNothingToDo(const GameManager& gm, const Chongwuwo& board) {
  return !penPetMayBeNested(gm) && !giftWaits(gm) && !mayBuyANest(gm, board);
}
