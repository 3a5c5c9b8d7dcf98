#pragma once

#include "core/events/EventBus.h"
#include "engine/scene/Behaviour.h"

// Opens the puzzle dialog when a travel-event entry posts "open_naodong" with a level id (see
// NaodongDialog::Open). The app puts one on a node that lives for the whole run; the main view
// only posts the event.
class PuzzleEntry : public Behaviour {
 protected:
  void Awake() override;

 private:
  EventSubscription subscription_;
};
