// Pets, the pen and the nests.
#include <algorithm>

#include "core/config/PetVo.h"
#include "core/config/WoVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "core/tools/PromptSink.h"

// Creates, finds, places, merges and releases pets. gamePetVoAry lists the pets in pen and nests
// alike, pos tells which, and an occupied nest also points to its pet, so pos and that pointer
// must change together. placePet, releasePet and swapWoPets check everything before they change
// anything, then mark the records and post the events. A pet's own id names one animal, while
// petVo->id names its kind.
std::shared_ptr<GamePetVo> GameManager::CreateGamePetVo(int id, bool /*isSave*/) {
  auto kind = configManager->GetPetVoBy(id);
  if (!kind) return nullptr;
  auto pet = std::make_shared<GamePetVo>();
  pet->id = petId;
  pet->petVo = kind;
  pet->pos = GamePetVo::kPen;
  gamePetVoAry.push_back(pet);
  // Advancing the counter gives the next pet a different id; GetGamePetVoBy and DelPet stop at the
  // first match and depend on that.
  ++petId;
  markChanged({SaveRecord::Base, SaveRecord::Pet});
  return pet;
}

std::shared_ptr<GamePetVo> GameManager::CreateGamePetVoByT(int type) {
  auto kind = configManager->GetPetVoByT(type);
  if (!kind) return nullptr;
  return CreateGamePetVo(kind->id, true);
}

std::shared_ptr<GamePetVo> GameManager::GetGamePetVoBy(int id) const {
  for (const auto& pet : gamePetVoAry) {
    if (pet->id == id) return pet;
  }
  return nullptr;
}

GamePetVoList GameManager::GetGamePetVoAry() const {
  GamePetVoList pen;
  for (const auto& pet : gamePetVoAry) {
    if (pet->pos == GamePetVo::kPen) pen.push_back(pet);
  }
  return pen;
}

GamePetVoList GameManager::GetLanGamePetVoAry() const { return GetGamePetVoAry(); }

bool GameManager::HasLanSpace() const {
  const auto unlocked = std::count(petLanAry.begin(), petLanAry.end(), 1);
  // Entries equal to 1 in petLanAry are added to the slots that are open from the start: two of
  // them give kOpenPenSlots + 2 places.
  return static_cast<int64_t>(GetGamePetVoAry().size()) < kOpenPenSlots + unlocked;
}

bool GameManager::HasSanLanPet() const {
  int count = 0;
  for (const auto& pet : gamePetVoAry) {
    if (pet->pos == GamePetVo::kPen && pet->petVo && pet->petVo->type == 1) ++count;
  }
  return count >= 3;
}

void GameManager::DelPet(int id) {
  auto found = std::find_if(gamePetVoAry.begin(), gamePetVoAry.end(),
                            [id](const auto& pet) { return pet->id == id; });
  if (found != gamePetVoAry.end()) gamePetVoAry.erase(found);
}

int GameManager::GetGamePetNum() const { return static_cast<int>(petIdMap.size()); }

// Takes the id of a kind, not of a single pet.
bool GameManager::hasWoSamePet(int id) const {
  return std::any_of(gameWoVoAry.begin(), gameWoVoAry.end(), [id](const auto& wo) {
    return wo->gamePetVo && wo->gamePetVo->petVo && wo->gamePetVo->petVo->id == id;
  });
}

void GameManager::addPetPatch(int, int64_t) {}

int GameManager::GetWoNum() const {
  return static_cast<int>(std::count_if(gameWoVoAry.begin(), gameWoVoAry.end(),
                                        [](const auto& wo) { return wo->isJiesuo == "YES"; }));
}

// Integer division, so a started group of nests adds no level until it is complete.
int GameManager::GetWoLv() const { return GetWoNum() / kNestsPerLevel; }

std::shared_ptr<GameWoVo> GameManager::HasWoSpace() const {
  for (const auto& wo : gameWoVoAry) {
    if (wo->isJiesuo == "YES" && !wo->gamePetVo) return wo;
  }
  return nullptr;
}

std::shared_ptr<GameWoVo> GameManager::GetGameWoVoBy(int id) const {
  for (const auto& wo : gameWoVoAry) {
    if (wo->woVo && wo->woVo->id == id) return wo;
  }
  return nullptr;
}

// ---- Checked moves of pets between the pen and the nests

namespace {
bool Refuse(const char* prompt) {
  PromptSink::Get().ShowText(prompt);
  return false;
}

// A move touches both the nest's pointer and the pet's pos, so the two records are marked
// together.
void SavePlacement(GameManager& gm) { gm.markChanged({SaveRecord::Wo, SaveRecord::Pet}); }
}  // namespace

bool GameManager::canPlacePet(const GameWoVo& wo, int id) const {
  auto pet = GetGamePetVoBy(id);
  return pet && pet->pos == GamePetVo::kPen && pet->petVo && !hasWoSamePet(pet->petVo->id) &&
         wo.isJiesuo == "YES" && !wo.gamePetVo;
}

bool GameManager::placePet(GameWoVo& wo, int id) {
  auto pet = GetGamePetVoBy(id);
  if (!pet || pet->pos != GamePetVo::kPen || !pet->petVo) return false;
  // Tested ahead of canPlacePet so that the player gets the matching prompt. After this line the
  // only reasons left for a refusal are a locked or an occupied nest.
  if (hasWoSamePet(pet->petVo->id)) return Refuse(kSameKindNested);
  if (!canPlacePet(wo, id)) return Refuse(kNoFreeWo);
  pet->pos = GamePetVo::kNest;
  // The move empties pet, so its pos has to be set before.
  wo.gamePetVo = std::move(pet);
  SavePlacement(*this);
  EventBus::Instance().post(GameEvent::update_petlan);
  EventBus::Instance().post(GameEvent::update_secondgold);
  return true;
}

bool GameManager::releasePet(GameWoVo& wo) {
  if (!wo.gamePetVo) return false;
  // Checked before the nest is emptied, so a full pen leaves the pet where it is.
  if (!HasLanSpace()) return Refuse(kPenFull);
  wo.gamePetVo->pos = GamePetVo::kPen;
  wo.gamePetVo.reset();
  SavePlacement(*this);
  EventBus::Instance().post(GameEvent::update_petlan);
  EventBus::Instance().post(GameEvent::update_secondgold);
  return true;
}

bool GameManager::swapWoPets(GameWoVo& from, GameWoVo& to) {
  if (&from == &to || !from.gamePetVo || from.isJiesuo != "YES" || to.isJiesuo != "YES")
    return false;
  // An empty target simply receives the pet. Both pets stay nested, so pos is unchanged and no
  // kind can become doubled, which is why hasWoSamePet is not asked.
  std::swap(from.gamePetVo, to.gamePetVo);
  SavePlacement(*this);
  EventBus::Instance().post(GameEvent::update_secondgold);
  return true;
}

std::shared_ptr<GamePetVo> GameManager::mergePets(const std::array<int, 3>& petIds) {
  std::array<std::shared_ptr<GamePetVo>, 3> pets;
  for (size_t i = 0; i < pets.size(); ++i) {
    pets[i] = GetGamePetVoBy(petIds[i]);
    // Searches only the ids before this one. For 7, 9, 7 the third finds the first and the merge
    // is refused; otherwise one pet could count twice.
    const bool again = std::find(petIds.begin(), petIds.begin() + static_cast<long>(i),
                                 petIds[i]) != petIds.begin() + static_cast<long>(i);
    if (!pets[i] || pets[i]->pos != GamePetVo::kPen || !pets[i]->petVo || again) {
      Refuse(kChoosePets);
      return nullptr;
    }
  }
  const int quality = pets[0]->petVo->type;
  for (const auto& pet : pets) {
    if (pet->petVo->type != quality) {
      Refuse(kSameQuality);
      return nullptr;
    }
  }
  // The first pet chosen decides the kind of the result; the others only need the same type.
  const int kind = pets[0]->petVo->id;
  // Runs only after all three pets have passed both checks, so a refused merge costs nothing.
  for (const auto& pet : pets) DelPet(pet->id);
  auto merged = CreateGamePetVo(kind, false);
  if (!merged) return nullptr;
  if (auto trait = configManager->GetRanGameSkillVo(merged->petVo->type))
    merged->skillMap["skill_1"] = trait;
  markChanged(SaveRecord::Pet);
  DataTool::reachChengjiu(GameConst::cj_3, 1);
  EventBus::Instance().post(GameEvent::update_petlan);
  return merged;
}

int GameManager::LetGoDiamonds(const GamePetVo& pet) {
  // Type 3 pays 3, type 0 is raised to 1 and type 7 is cut to 5; a pet without a table row pays 1.
  return std::clamp(pet.petVo ? pet.petVo->type : 1, 1, 5);
}

int GameManager::letGoPet(int id) {
  auto pet = GetGamePetVoBy(id);
  // Nested pets are refused, since deleting one would leave its nest pointing to a pet that is no
  // longer in the list.
  if (!pet || pet->pos != GamePetVo::kPen) return 0;
  const int diamonds = LetGoDiamonds(*pet);
  DelPet(id);
  markChanged(SaveRecord::Pet);
  grantRewards({ChildParamVo::Reward("zuan", 0, diamonds)});
  EventBus::Instance().post(GameEvent::update_petlan);
  return diamonds;
}
