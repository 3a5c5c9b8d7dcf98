#include "minigames/MinigamesRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "minigames/puzzles/PuzzleRegistry.h"

void RegisterMinigamesComponents() { RegisterPuzzleComponents(); }
