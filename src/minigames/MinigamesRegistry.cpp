#include "minigames/MinigamesRegistry.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterMinigamesComponents() {}
