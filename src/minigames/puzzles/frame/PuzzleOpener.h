#pragma once

#include "core/events/EventBus.h"

// Opens the puzzle dialog when a travel-event entry posts "open_naodong" with a level id.
// The returned subscription keeps listening for as long as it is held.
EventSubscription ListenForPuzzleOpening();
