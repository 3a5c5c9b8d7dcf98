#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/state/SaveFieldKinds.h"

class GameSkillVo;

// Plain mirrors of the player state as the save files hold them. The save layer turns them into
// JSON and back; fields are in the order they are written. std::optional marks values a save may
// lack (null or missing); the rules put their defaults in their place when parsing.
//
// The two scalar records are declared once, as field lists: each line gives a field's kind
// (SaveFieldKinds.h), its name (also its JSON key) and the value it starts with. The lists make
// the fields of GameManager, of the save record, the copies between them and the JSON.

// The scalar player state, in the order of the main save's "base_key".
#define SAVE_BASE_FIELDS(X)                                                                    \
  X(Int, privacyAgree, 0)                                                                      \
  X(Int, tllinquNum, 0)                                                                        \
  X(Stamp, tllinquTime, 0)                                                                     \
  X(Int, linquDay, 0)                                                                          \
  X(Stamp, linquTime, 0)                                                                       \
  X(Int, yinyue, 1)                                                                            \
  X(Int, yinxiao, 1)                                                                           \
  X(Text, uuid, std::nullopt)                                                                  \
  X(Int64, gold, 0)                                                                            \
  X(Int, zuan, 0)                                                                              \
  X(Int, ydIndex, 0)                                                                           \
  X(Stamp, foodTime, 0)                                                                        \
  X(Boost, foodbs, 0)                                                                          \
  X(Int, foodIndex, 0)                                                                         \
  X(Int, gkNum, 0)                                                                             \
  X(Stamp, zidongTime, 0)                                                                      \
  X(Text, zidonguse, std::nullopt)                                                             \
  X(Ints<3>, petFoodNumAry, 0)                                                                 \
  X(Int, turntableNum, 0)                                                                      \
  X(Stamp, turntableTime, 0)                                                                   \
  X(Int, travelNum, 0)                                                                         \
  X(Int, turntableLuck, 0)                                                                     \
  X(Ints<4>, turnTableLuckJL, 0)                                                               \
  X(Int, petxingNum, 0)                                                                        \
  X(Stamp, cbjlTime, 0)                                                                        \
  X(Stamp, smallNumTime, 0)                                                                    \
  X(IdMap, petIdMap, 0)                                                                        \
  X(Ints<8>, petLanAry, 0)                                                                     \
  X(Ints<9>, petUpAry, 0)                                                                      \
  X(Stamp, petUpTime, 0)                                                                       \
  X(Int, petId, 10001)                                                                         \
  X(Stamp, shopTime, 0)                                                                        \
  X(Stamp, travelTime, 0)                                                                      \
  X(Int, travelJiang, 0)                                                                       \
  X(Int, woSuoIndex, 0)                                                                        \
  X(Text, initCar, std::nullopt)                                                               \
  /* Offline claims paid so far. The claim's gold lands in the main save first, the emptied */ \
  /* offline time in the time save after it; a time save that knows fewer claims than the   */ \
  /* main save was left behind by a kill in between, and its offline time is already paid.  */ \
  X(Count, lixianClaims, 0)                                                                    \
  /* Reward lists shown in a popup that has not paid them yet (OwedRewards texts). Saved    */ \
  /* with what counts them; paid on the next start when a kill came first.                  */ \
  X(Texts, jiangliOwed, 0)

// The small, often written time file. SHARED fields belong to the state through another record
// (the time save keeps its own copy of the offline claims to compare with the main save's).
#define SAVE_TIME_FIELDS(X, SHARED) \
  X(Stamp, heartTime, 0)            \
  X(Int, tlNum, 0)                  \
  X(Seconds, tlTimeCount, 0)        \
  X(Stamp, zaixianTime, 0)          \
  X(Seconds, zaixianTimeCount, 0)   \
  X(Seconds64, lixianTime, 0)       \
  SHARED(Count, lixianClaims, 0)

// A field of a save record, and of the live state.
#define SAVE_RECORD_FIELD(kind, name, init) \
  savefield::kind::Save name = savefield::kind::SaveInitial(init);
#define SAVE_STATE_FIELD(kind, name, init) \
  savefield::kind::State name = savefield::kind::Initial(init);
#define SAVE_NO_FIELD(kind, name, init)

struct SaveBaseVo {
  SAVE_BASE_FIELDS(SAVE_RECORD_FIELD)
};

struct SaveTimeVo {
  SAVE_TIME_FIELDS(SAVE_RECORD_FIELD, SAVE_RECORD_FIELD)
};

// A pet: instance id, kind id, place (0 pen, 1 nest) and its skills stored whole, key "skill_1".
struct SaveGamePetVo {
  int id = 0;
  int petId = 0;
  int pos = 0;
  std::optional<std::map<std::string, std::shared_ptr<GameSkillVo>>> skillMap;
};

// A nest with its own copy of the nested pet.
struct SaveGameWoVo {
  int id = 0;
  std::string isJiesuo = "NO";
  std::optional<SaveGamePetVo> saveGamePetVo;
};

struct SaveGameGiftVo {
  int id = 0;
  int state = 0;
  int64_t time = 0;
};

// A puzzle level (id) or a challenge (id 0) offered by a travel event.
struct SaveGameGkVo {
  int id = 0;
  int type = 0;
  int state = 0;
  int64_t time = 0;
};

struct SaveGameChengjiuVo {
  int id = 0;
  int lv = 1;
  int64_t num = 0;
};

struct SaveGameBuildSkinVo {
  int id = 0;
  int num = 0;
  int state = 0;
};

struct SaveGameFishVo {
  int id = 0;
};

struct SaveGameZaixianVo {
  int id = 0;
  int state = 0;
};

struct SaveGameRoleskinVo {
  int id = 0;
  int index = 0;
  int state = 0;
};

struct SaveGameShopVo {
  int box_type = 0;
  int id = 0;
  int state = 0;
  int buyGold = 0;
  int buyZuan = 0;
  int num = 0;
  int food_type = 0;
};

struct SaveGameMinGameVo {
  int gunHighScore = 0;
  int ddsHighScore = 0;
  int dyHighScore = 0;
};

// A skill by id; the save files store skills whole instead (see SaveGamePetVo).
struct SaveGameSkillVo {
  int id = 0;
  int skillval = 0;
};
