#pragma once

#include "core/state/GameContext.h"
#include "core/state/GameManager.h"

// A game of its own for one fixture: made before the fixture's scene and dropped after it, so
// every test starts from a fresh state, bus and windows whatever ran before it. Fixtures list
// it as their first base.
struct FreshGame {
  FreshGame() { GameManager::ResetSettings(); }
  ~FreshGame() { GameManager::ResetSettings(); }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  GameContext game;
};
