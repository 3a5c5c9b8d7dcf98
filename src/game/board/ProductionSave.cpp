/*
 * Paces how often pending earnings become due for saving: Update asks at most once per
 * kMinInterval, FlushNow asks at once, and both restart the same per-game clock.
 */
#include "game/board/ProductionSave.h"

#include "core/state/GameContext.h"
#include "core/state/GameManager.h"

ProductionSave& ProductionSave::Get() { return GameContext::Current().part<ProductionSave>(); }

void ProductionSave::Update(float dt) {
  ProductionSave& pace = Get();
  pace.sinceRequest_ += dt;
  SaveMarks& marks = GameManager::Instance().saveMarks;
  // A write already due carries the pending earnings along.
  if (marks.anyDue()) {
    pace.sinceRequest_ = 0;
    return;
  }
  // The clock keeps growing while nothing is produced, so the first tick after a quiet second is
  // promoted without waiting.
  if (!marks.anyProduced() || pace.sinceRequest_ < kMinInterval) return;
  pace.sinceRequest_ = 0;
  marks.promoteProduced();
}

void ProductionSave::FlushNow() {
  SaveMarks& marks = GameManager::Instance().saveMarks;
  if (!marks.anyProduced()) return;
  Get().sinceRequest_ = 0;
  marks.promoteProduced();
}

bool ProductionSave::Waiting() { return GameManager::Instance().saveMarks.anyProduced(); }
