/*
 * Turns each open_naodong event into a NaodongDialog opened with the event's valint; null messages
 * are ignored.
 */
#include "minigames/puzzles/frame/PuzzleOpener.h"

#include "core/events/GameEvent.h"
#include "minigames/puzzles/frame/NaodongDialog.h"

EventSubscription ListenForPuzzleOpening() {
  return EventSubscription(GameEvent::open_naodong, [](const BaseEventVo* msg) {
    if (msg) NaodongDialog::Open(msg->valint);
  });
}
