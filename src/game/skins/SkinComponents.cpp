#include "game/skins/SkinComponents.h"

void RegisterSkinComponents() {}
