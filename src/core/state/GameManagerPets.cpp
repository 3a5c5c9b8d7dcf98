// Pets, the pen and the nests.
#include <algorithm>

#include "core/state/GameManager.h"

std::shared_ptr<GamePetVo> GameManager::CreateGamePetVo(int id, bool /*isSave*/) {
  auto kind = configManager->GetPetVoBy(id);
  if (!kind) return nullptr;
  auto pet = std::make_shared<GamePetVo>();
  pet->id = petId;
  pet->petVo = kind;
  pet->pos = GamePetVo::kPen;
  gamePetVoAry.push_back(pet);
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
