#include "game/board/ProductionSave.h"

#include "core/state/GameContext.h"
#include "core/state/GameManager.h"
#include "save/LocalManager.h"

ProductionSave& ProductionSave::Get() { return GameContext::Current().part<ProductionSave>(); }

void ProductionSave::MarkChanged() { Get().waiting_ = true; }

void ProductionSave::Update(float dt) {
  ProductionSave& pace = Get();
  bool& waiting_ = pace.waiting_;
  float& sinceRequest_ = pace.sinceRequest_;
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
  ProductionSave& pace = Get();
  if (!pace.waiting_) return;
  pace.waiting_ = false;
  pace.sinceRequest_ = 0;
  GameManager::Instance().localManager->saveData();
}

bool ProductionSave::Waiting() { return Get().waiting_; }
