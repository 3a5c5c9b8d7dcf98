#include "game/GameRegistry.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterGameComponents() {}
