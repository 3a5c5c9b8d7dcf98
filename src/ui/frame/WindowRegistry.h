#pragma once

#include <map>
#include <string>

#include "engine/scene/NodeRef.h"

// The dialogs of one game, by their creation index (each dialog knows whether it is shown).
// Each game context keeps one.
struct WindowRegistry {
  int dialogIndex = 0;
  std::map<int, ComponentRef> dialogAry;  // every created dialog by index
  int showCount = 0;                      // openings so far; the latest is drawn on top

  // The current game's.
  static WindowRegistry& Get();
  // The same, or null once the game is gone (views torn down after it).
  static WindowRegistry* Find();
};
