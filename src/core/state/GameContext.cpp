#include "core/state/GameContext.h"

#include <algorithm>
#include <vector>

namespace {
// The contexts alive, oldest first (the current-context lookup; no game state lives here).
std::vector<GameContext*>& Live() {
  static std::vector<GameContext*> live;
  return live;
}
}  // namespace

GameContext::GameContext() { Live().push_back(this); }

GameContext::~GameContext() {
  parts_.clear();
  auto& live = Live();
  live.erase(std::find(live.begin(), live.end(), this));
}

GameContext* GameContext::Find() { return Live().empty() ? nullptr : Live().back(); }

GameContext& GameContext::Current() {
  if (GameContext* context = Find()) return *context;
  // Tools and tests that make no game of their own share one standalone context. It is never
  // freed: nothing in it needs tearing down at exit, when the statics it uses may be gone. The
  // pointer keeps it reachable, so a leak check at exit does not count it.
  static GameContext* standalone = nullptr;
  if (!standalone) standalone = new GameContext();
  return *standalone;
}
