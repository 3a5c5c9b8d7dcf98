/*
 * Folds many production ticks into few saveData calls with two static values, a flag that a save
 * is wanted and a clock of seconds since the last request.
 */
#include "game/board/ProductionSave.h"

#include "core/state/GameManager.h"
#include "save/LocalManager.h"

bool ProductionSave::waiting_ = false;
// Starting at a full interval lets the first marked change go out at the next Update, without a
// second's wait.
float ProductionSave::sinceRequest_ = kMinInterval;

void ProductionSave::MarkChanged() { waiting_ = true; }

void ProductionSave::Update(float dt) {
  sinceRequest_ += dt;
  SaveStore& store = *GameManager::Instance().localManager;
  // A write already due carries the pending earnings along.
  if (auto* local = dynamic_cast<LocalManager*>(&store); local && local->hasPendingWrite()) {
    waiting_ = false;
    sinceRequest_ = 0;
    return;
  }
  if (!waiting_ || sinceRequest_ < kMinInterval) return;
  waiting_ = false;
  sinceRequest_ = 0;
  store.saveData();
}

void ProductionSave::FlushNow() {
  if (!waiting_) return;
  waiting_ = false;
  sinceRequest_ = 0;
  GameManager::Instance().localManager->saveData();
}

bool ProductionSave::Waiting() { return waiting_; }

void ProductionSave::Reset() {
  waiting_ = false;
  sinceRequest_ = kMinInterval;
}
