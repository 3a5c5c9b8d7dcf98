#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "core/events/EventBus.h"
#include "core/state/GameManager.h"

// Everything one game keeps while it runs: the player state with its rules, tables and save
// store, the event bus, and the parts the layers above keep per game (the windows, the dialog
// registry, the board's carry state, ad requests …). The game app makes one and everything
// reaches it through Current(), as engine services are reached through the current App;
// nothing of a game is kept outside it, so a new context is a fresh game.
class GameContext {
 public:
  GameContext();
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // The most recently made context still alive; with none alive, a standalone one made for
  // tools and tests that make no game of their own (the game app always makes its own).
  static GameContext& Current();

  // The same, or null when none is alive (teardown paths).
  static GameContext* Find();

  EventBus& bus() { return bus_; }
  GameManager& state() { return *state_; }
  // A fresh player state in place of the current one (tests); the bus and the parts stay.
  // References to the previous state are invalid.
  void resetState() { state_ = std::make_unique<GameManager>(); }

  // The part of kind T this game keeps, made on first use and dropped with the context.
  // Each layer declares its parts next to the code that uses them.
  template <class T>
  T& part() {
    auto& slot = parts_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  // The current game's part T, or null when no game is alive (teardown paths).
  template <class T>
  static T* FindPart() {
    GameContext* context = Find();
    return context ? &context->part<T>() : nullptr;
  }

 private:
  EventBus bus_;
  std::unique_ptr<GameManager> state_ = std::make_unique<GameManager>();
  // Declared last, so dropped first: a part's destructor may still use the state or the bus.
  std::map<std::type_index, std::shared_ptr<void>> parts_;
};
