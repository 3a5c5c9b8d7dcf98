#pragma once

// Every configuration record.
#include "core/config/BuildSkinVo.h"
#include "core/config/ChengjiuVo.h"
#include "core/config/Day7Vo.h"
#include "core/config/FishVo.h"
#include "core/config/GiftVo.h"
#include "core/config/GkVo.h"
#include "core/config/JiesuoVo.h"
#include "core/config/PetVo.h"
#include "core/config/RoleskinVo.h"
#include "core/config/SkillVo.h"
#include "core/config/SuitVo.h"
#include "core/config/Travel_eventVo.h"
#include "core/config/WoVo.h"
#include "core/config/ZaixianVo.h"
