#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameSkillVo;

// Plain mirrors of the player state as the save files hold them. The save layer turns them into
// JSON and back; fields are in the order they are written. std::optional marks values a save may
// lack (null or missing); the rules put their defaults in their place when parsing.

// The scalar player state.
struct SaveBaseVo {
  int privacyAgree = 0;
  int tllinquNum = 0;
  int64_t tllinquTime = 0;
  int linquDay = 0;
  int64_t linquTime = 0;
  int yinyue = 1;
  int yinxiao = 1;
  std::optional<std::string> uuid;
  int64_t gold = 0;
  int zuan = 0;
  int ydIndex = 0;
  int64_t foodTime = 0;
  float foodbs = 0;
  int foodIndex = 0;
  int gkNum = 0;
  int64_t zidongTime = 0;
  std::optional<std::string> zidonguse;
  std::optional<std::vector<int>> petFoodNumAry;
  int turntableNum = 0;
  int64_t turntableTime = 0;
  int travelNum = 0;
  int turntableLuck = 0;
  std::optional<std::vector<int>> turnTableLuckJL;
  int petxingNum = 0;
  int64_t cbjlTime = 0;
  int64_t smallNumTime = 0;
  std::optional<std::map<std::string, int>> petIdMap;
  std::optional<std::vector<int>> petLanAry;
  std::optional<std::vector<int>> petUpAry;
  int64_t petUpTime = 0;
  int petId = 10001;
  int64_t shopTime = 0;
  int64_t travelTime = 0;
  int travelJiang = 0;
  int woSuoIndex = 0;
  std::optional<std::string> initCar;
  int lixianClaims = 0;  // offline claims paid (absent in older saves: 0)
  // Unpaid reward lists, '|' between them (absent: none).
  std::optional<std::string> jiangliOwed;
};

// The small, often written time file.
struct SaveTimeVo {
  int64_t heartTime = 0;
  int tlNum = 0;
  int tlTimeCount = 0;
  int64_t zaixianTime = 0;
  int zaixianTimeCount = 0;
  int64_t lixianTime = 0;
  int lixianClaims = 0;  // offline claims this time save knows of (absent in older saves: 0)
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
