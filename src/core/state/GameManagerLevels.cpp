// Puzzle levels and mini-game challenges offered by travel events.
#include <set>

#include "core/config/GkVo.h"
#include "core/random/RandomSource.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"

// Keeps the offers of puzzle levels and mini-games in gameGkVoAry, finished ones included. The add
// methods renew a matching entry or append a new one, and GetGameGkVoAry shows those not finished.
// Finished puzzles stay in the list so that GetRandomGkVo does not draw them again.
GameGkVoList GameManager::GetGameGkVoAry() const {
  GameGkVoList open;
  for (const auto& entry : gameGkVoAry) {
    if (entry->state != GameGkVo::kFinished) open.push_back(entry);
  }
  return open;
}

void GameManager::addGameGKVo(const std::shared_ptr<GkVo>& gkVo, int state) {
  if (!gkVo) return;
  std::shared_ptr<GameGkVo> entry;
  for (const auto& existing : gameGkVoAry) {
    if (existing->type == GameGkVo::kPuzzle && existing->gkVo && existing->gkVo->id == gkVo->id) {
      entry = existing;
      break;
    }
  }
  if (!entry) {
    entry = std::make_shared<GameGkVo>();
    entry->type = GameGkVo::kPuzzle;
    entry->gkVo = gkVo;
    gameGkVoAry.push_back(entry);
  }
  entry->state = state;
  // Each unfinished offer gets a fresh deadline; finishing a level leaves the stored time as it
  // was.
  if (state != GameGkVo::kFinished) entry->time = TimeTool::GetTimeStamp() + kLevelOfferSeconds;
}

void GameManager::addGameTypeVo(int type, int state) {
  std::shared_ptr<GameGkVo> entry;
  for (const auto& existing : gameGkVoAry) {
    // Matched by type alone, so a repeated offer of one type renews its entry instead of adding a
    // second.
    if (existing->type == type) {
      entry = existing;
      break;
    }
  }
  if (!entry) {
    entry = std::make_shared<GameGkVo>();
    gameGkVoAry.push_back(entry);
  }
  entry->type = type;
  entry->state = state;
  if (state != GameGkVo::kFinished) entry->time = TimeTool::GetTimeStamp() + kLevelOfferSeconds;
}

bool GameManager::hasGuanKa() const {
  size_t held = 0;
  for (const auto& entry : gameGkVoAry) {
    if (entry->gkVo) ++held;
  }
  // Compares counts only, which works as long as no level is held twice; addGameGKVo ensures that
  // by matching on the level id.
  return configManager->GetGkVoAry().size() != held;
}

std::shared_ptr<GkVo> GameManager::GetRandomGkVo(int gkId) const {
  // An explicit id skips the held check, so a level already in the list can be returned; -1 asks
  // for a random one.
  if (gkId != -1) return configManager->GetGkVo(gkId);
  std::set<int> held;
  for (const auto& entry : gameGkVoAry) {
    if (entry->type == GameGkVo::kPuzzle && entry->gkVo) held.insert(entry->gkVo->id);
  }
  std::vector<std::shared_ptr<GkVo>> free;
  for (const auto& level : configManager->GetGkVoAry()) {
    if (!held.count(level->id)) free.push_back(level);
  }
  if (free.empty()) return nullptr;
  // Free is not empty here, and the drawn index must stay below its size because it is used
  // unchecked.
  const auto index = Random::Get().Range(0, static_cast<int64_t>(free.size()));
  return free[static_cast<size_t>(index)];
}
