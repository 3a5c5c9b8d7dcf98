#pragma once

#include <map>
#include <string>

#include "engine/scene/NodeRef.h"

// Which dialogs and scenes of one game are shown (by their creation index), and the dialogs
// registered under a name. Each game context keeps one.
struct WindowRegistry {
  int dialogIndex = 0;
  std::map<int, bool> dialogStateAry;
  std::map<int, ComponentRef> dialogAry;  // every created dialog by index
  int showCount = 0;                      // openings so far; the latest is drawn on top
  std::map<std::string, ComponentRef> dialogMap;
  int sceneIndex = 0;
  std::map<int, bool> sceneStateAry;

  // The current game's.
  static WindowRegistry& Get();
  // The same, or null once the game is gone (views torn down after it).
  static WindowRegistry* Find();
};
