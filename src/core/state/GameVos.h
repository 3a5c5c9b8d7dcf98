#pragma once

// Every runtime record.
#include "core/state/GameBuildSkinVo.h"
#include "core/state/GameChengjiuVo.h"
#include "core/state/GameFishVo.h"
#include "core/state/GameGiftVo.h"
#include "core/state/GameGkVo.h"
#include "core/state/GameMinGameVo.h"
#include "core/state/GamePetVo.h"
#include "core/state/GameRoleskinVo.h"
#include "core/state/GameShopVo.h"
#include "core/state/GameSkillVo.h"
#include "core/state/GameWoVo.h"
#include "core/state/GameZaixianVo.h"
