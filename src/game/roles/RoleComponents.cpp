#include "game/roles/RoleComponents.h"

void RegisterRoleComponents() {}
