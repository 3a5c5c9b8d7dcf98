/*
 * Turns open_naodong events into NaodongDialog::Open calls, taking the level id from valint.
 */
#include "minigames/puzzles/frame/PuzzleEntry.h"

#include "core/events/GameEvent.h"
#include "minigames/puzzles/frame/NaodongDialog.h"

void PuzzleEntry::Awake() {
  subscription_ = EventSubscription(GameEvent::open_naodong, [](const BaseEventVo* msg) {
    if (msg) NaodongDialog::Open(msg->valint);
  });
}
