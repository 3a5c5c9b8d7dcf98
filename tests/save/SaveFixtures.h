/*
 * Builds a large, predictable game state that can be saved, reloaded and compared. FillTables
 * appends the configuration rows first; BuildLateGame then creates player records that point at
 * those rows or carry clones of them, and RefreshAll passes the finished state to a store's save
 * methods. The order matters, because BuildLateGame indexes the tables directly and appends to the
 * player lists, so it needs filled tables and a state that holds no records yet. TempFolder
 * supplies a directory that lives exactly as long as its owner.
 */
#pragma once

// Small configuration tables and a full late-game player state for the save tests, the save
// fuzzers and the save benchmark. Header-only so each of them can include it.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/config/BuildSkinVo.h"
#include "core/config/ChengjiuVo.h"
#include "core/config/FishVo.h"
#include "core/config/GiftVo.h"
#include "core/config/GkVo.h"
#include "core/config/PetVo.h"
#include "core/config/RoleskinVo.h"
#include "core/config/SkillVo.h"
#include "core/config/WoVo.h"
#include "core/config/ZaixianVo.h"
#include "core/state/GameManager.h"
#include "core/state/GameVos.h"
#include "core/time/TimeTool.h"

namespace savefixtures {

// A folder under /tmp, removed with everything in it.
class TempFolder {
 public:
  // mkdtemp writes the unique suffix over the six X characters, so the template must be a writable
  // array. It returns that same buffer, and path_ copies it before name goes out of scope.
  TempFolder() {
    char name[] = "/tmp/petnest-save-XXXXXX";
    path_ = ::mkdtemp(name);
  }
  ~TempFolder() {
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would share the path, and whichever object died first would delete the folder under the
  // other.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Rows of every table the save records point into.
inline void FillTables(ConfigManager& c) {
  // Ids run from 101 to 125 while type cycles through 1 to 5 and race through 0 to 3. Row i = 7,
  // for example, gets id 108, type 3, race 3 and produce 80.
  for (int i = 0; i < 25; ++i) {
    auto p = std::make_shared<PetVo>();
    p->id = 101 + i;
    p->sname = "宠物" + std::to_string(i);
    p->type = 1 + i % 5;
    p->race = i % 4;
    p->img = "pet" + std::to_string(i);
    p->produce = 10 * (i + 1);
    p->frame = 4;
    c.petVoAry.push_back(p);
  }
  // BuildLateGame takes one row for each of its 35 nests by index, so this count must not drop
  // below 35. Integer division makes rate 1 for i = 0 to 11, 2 for 12 to 23 and 3 for the rest.
  for (int i = 0; i < 35; ++i) {
    auto w = std::make_shared<WoVo>();
    w->id = 1 + i;
    w->type = i < 8 ? 1 : 2;
    w->cost = 100 * i;
    w->rate = 1 + i / 12;
    c.woVoAry.push_back(w);
  }
  const char* skillNames[] = {"招财", "聚宝", "寻钻", "亲族", "旅人"};
  for (int i = 0; i < 5; ++i) {
    auto s = std::make_shared<SkillVo>();
    s->id = 1 + i;
    s->sname = skillNames[i];
    s->type = 1 + i;
    // This text and gl are copied into every saved skill, and the record test compares them
    // character by character, so a change here has to be made there too.
    s->buff = "1_5#5_10#10_20#20_40#40_80";
    s->gl = 10;
    c.skillVoAry.push_back(s);
  }
  for (int i = 0; i < 5; ++i) {
    auto g = std::make_shared<GiftVo>();
    g->id = 1 + i;
    g->type = 1 + i;
    g->sname = "礼盒" + std::to_string(i);
    g->time = 60 * (i + 1);
    g->gl = 10;
    c.giftVoAry.push_back(g);
  }
  for (int i = 0; i < 77; ++i) {
    auto g = std::make_shared<GkVo>();
    g->id = 1001 + i;
    g->title = "第" + std::to_string(i + 1) + "关";
    c.gkVoAry.push_back(g);
  }
  for (int i = 0; i < 11; ++i) {
    auto a = std::make_shared<ChengjiuVo>();
    a->id = 1 + i;
    a->type = 1 + i;
    a->param = "10";
    a->maxlv = 5;
    a->desc = "达成{1}次";
    a->chengjiu = "已完成";
    c.chengjiuVoAry.push_back(a);
  }
  // The first three rows cover types 1, 2 and 3 once each, with zero num, buff and weight. They
  // are the ones BuildLateGame marks as in use, which gives one skin in use for each type.
  for (int i = 0; i < 12; ++i) {
    auto s = std::make_shared<BuildSkinVo>();
    s->id = 1 + i;
    s->type = 1 + i % 3;
    s->img = 1 + i;
    s->num = i < 3 ? 0 : 30;
    s->buff = i < 3 ? 0 : 2;
    s->weight = i < 3 ? 0 : 10;
    c.buildSkinVoAry.push_back(s);
  }
  for (int i = 0; i < 15; ++i) {
    auto f = std::make_shared<FishVo>();
    f->id = 1 + i;
    f->type = 1 + i % 3;
    f->sname = "鱼" + std::to_string(i);
    f->buff = 1;
    c.fishVoAry.push_back(f);
  }
  for (int i = 0; i < 6; ++i) {
    auto z = std::make_shared<ZaixianVo>();
    z->id = 1 + i;
    z->time = 300 * (i + 1);
    z->num = 10;
    c.zaixianVoAry.push_back(z);
  }
  // Ids 1 to 4 cover the four types at cost "0", and BuildLateGame marks those four as worn. The
  // cost is text, not a number.
  for (int i = 0; i < 8; ++i) {
    auto r = std::make_shared<RoleskinVo>();
    r->id = 1 + i;
    r->type = 1 + i % 4;
    r->img = "role" + std::to_string(i);
    r->cost = i < 4 ? "0" : "100";
    c.roleskinVoAry.push_back(r);
  }
}

// A pet of kind `kind` with a rolled skill row copied from the table.
inline std::shared_ptr<GamePetVo> MakePet(GameManager& gm, int id, int kind, int pos, int skillId,
                                          int skillval) {
  // Both rows are looked up by id, so kind should be in 101 to 125 and skillId in 1 to 5 to match
  // the tables from FillTables.
  auto pet = std::make_shared<GamePetVo>();
  pet->id = id;
  pet->petVo = gm.configManager->GetPetVoBy(kind);
  pet->pos = pos;
  auto skill = std::make_shared<GameSkillVo>();
  skill->skillVo = gm.configManager->GetSkillVoBy(skillId);
  skill->skillval = skillval;
  pet->skillMap["skill_1"] = skill;
  return pet;
}

// Late in the game: 35 occupied nests with pending earnings, 12 pen pets, 77 level records,
// every achievement, skin, fish and role skin, a full shop and many one-time flags. `counter`
// varies the scalar fields, so two states built with different counters differ.
inline void BuildLateGame(GameManager& gm, int64_t counter = 0) {
  auto& c = *gm.configManager;
  gm.privacyAgree = 1;
  gm.tllinquNum = 2;
  gm.tllinquTime = 1'699'920'000;
  gm.linquDay = 6;
  gm.linquTime = 1'699'920'000;
  gm.yinyue = 0;
  gm.yinxiao = 1;
  gm.uuid = "玩家-7f3a9c";
  // The amount is far beyond 32 bits, so a save path that narrowed it would show up in the round
  // trip.
  gm.gold = 9'876'543'210'123 + counter;
  gm.zuan = 4321;
  gm.ydIndex = 12;
  gm.foodTime = 1'700'003'600;
  gm.foodbs = 0.15f;
  gm.foodIndex = 2;
  gm.gkNum = 88;
  gm.zidongTime = 1'700'007'200;
  gm.zidonguse = "YES";
  gm.petFoodNumAry = {3, 1, 4};
  gm.turntableNum = 7;
  gm.turntableTime = 1'699'920'000;
  gm.travelNum = 56;
  gm.turntableLuck = 35;
  gm.turnTableLuckJL = {1, 1, 0, 0};
  gm.petxingNum = 9;
  gm.cbjlTime = 1'699'920'000;
  gm.smallNumTime = 1'699'000'000;
  gm.petLanAry = {1, 1, 1, 1, 1, 1, 1, 1};
  gm.petUpAry = {1, 0, 1, 0, 1, 0, 1, 0, 1};
  gm.petUpTime = 1'699'920'000;
  // The next free pet id: the 35 nest pets and 12 pen pets below use 10001 to 10047, which leaves
  // 10048.
  gm.petId = 10001 + 47;
  gm.shopTime = 1'699'920'000;
  gm.travelTime = 1'699'950'000;
  gm.travelJiang = 3;
  gm.woSuoIndex = 2;
  gm.initCar = "YES";
  // The same second at which the SaveTest clock starts, so a reload there sees no elapsed time and
  // tlNum stays 17.
  gm.heartTime = 1'700'000'000;
  gm.tlNum = 17;
  gm.tlTimeCount = 640;
  gm.zaixianTime = TimeTool::GetTimeDate();  // today, so loading keeps the online rewards
  gm.zaixianTimeCount = 5400;
  gm.lixianTime = 1200;
  for (const auto& p : c.petVoAry) gm.petIdMap[std::to_string(p->id)] = 1;

  int next = 10001;
  for (int i = 0; i < 35; ++i) {
    auto wo = std::make_shared<GameWoVo>();
    wo->woVo = c.woVoAry[static_cast<size_t>(i)];
    wo->isJiesuo = "YES";
    // Kinds wrap after 25 pets, so i = 25 is kind 101 again, while next keeps every pet id
    // distinct.
    auto pet = MakePet(gm, next++, 101 + i % 25, GamePetVo::kNest, 1 + i % 5, 5 + i);
    // The nest and the pet list share one object here. After a save and reload they hold two
    // separate copies.
    wo->gamePetVo = pet;
    gm.gamePetVoAry.push_back(pet);
    gm.gameWoVoAry.push_back(wo);
    // The key belongs to the nest's pet, so the pet must be assigned first. The last nest holds
    // pet 10035, whose key "pet_10035" gets 35000 + counter gold.
    const std::string key = wo->GetPetIdStr();
    gm.petGoldMap[key] = 1000 * (i + 1) + counter;
    gm.petZuanMap[key] = 0.25f * static_cast<float>(i % 4);
    gm.petQuanMap[key] = 0.1f * static_cast<float>(i % 3);
  }
  // 7 and 25 have no common factor, so the twelve kinds are all different: 101, 108, 115, 122, 104
  // and so on.
  for (int i = 0; i < 12; ++i) {
    gm.gamePetVoAry.push_back(
        MakePet(gm, next++, 101 + (i * 7) % 25, GamePetVo::kPen, 1 + i % 5, 3 + i));
  }
  for (int i = 0; i < 77; ++i) {
    auto gk = std::make_shared<GameGkVo>();
    gk->gkVo = c.gkVoAry[static_cast<size_t>(i)];
    gk->type = GameGkVo::kPuzzle;
    gk->state = i < 70 ? GameGkVo::kFinished : GameGkVo::kOffered;
    gk->time = i < 70 ? 0 : 1'700'003'600;
    gm.gameGkVoAry.push_back(gk);
  }
  // This record has no gkVo, which covers saving a level entry without a table row. It is written
  // with id 0.
  auto challenge = std::make_shared<GameGkVo>();
  challenge->type = GameGkVo::kWhack;
  challenge->time = 1'700'001'800;
  gm.gameGkVoAry.push_back(challenge);
  for (const auto& row : c.chengjiuVoAry) {
    auto a = std::make_shared<GameChengjiuVo>();
    a->chengjiuVo = row->clone();
    // The level stays within 1 to 5, the maxlv of the rows: id 4 gives 5 and id 5 gives 1.
    a->lv = 1 + row->id % 5;
    a->num = 37 * row->id + counter;
    gm.gameChengjiuVoAry.push_back(a);
  }
  for (const auto& row : c.buildSkinVoAry) {
    auto s = std::make_shared<GameBuildSkinVo>();
    s->buildSkinVo = row->clone();
    s->state = row->id <= 3 ? GameBuildSkinVo::kInUse : GameBuildSkinVo::kOwned;
    s->num = row->num;
    gm.gameBuildSkinVoAry.push_back(s);
  }
  for (const auto& row : c.fishVoAry) {
    auto f = std::make_shared<GameFishVo>();
    f->fishVo = row;
    gm.gameFishVoAry.push_back(f);
  }
  for (const auto& row : c.zaixianVoAry) {
    auto z = std::make_shared<GameZaixianVo>();
    z->zaixianVo = row;
    z->state = row->id <= 4 ? GameZaixianVo::kTaken : 0;
    gm.gameZaixianVoAry.push_back(z);
  }
  for (const auto& row : c.roleskinVoAry) {
    auto r = std::make_shared<GameRoleskinVo>();
    r->roleskinVo = row;
    r->state = row->id <= 4 ? GameRoleskinVo::kWorn : GameRoleskinVo::kOwned;
    gm.gameRoleskinVoAry.push_back(r);
  }
  // Six gifts over five rows, so the last one repeats gift 1. The first three carry times one
  // minute apart, and the others have time 0.
  for (int i = 0; i < 6; ++i) {
    auto g = std::make_shared<GameGiftVo>();
    g->giftVo = c.GetGiftVoBy(1 + i % 5);
    g->state = i < 3 ? GameGiftVo::kOnCar : GameGiftVo::kStore;
    g->time = i < 3 ? 1'700'000'600 + 60 * i : 0;
    gm.gameGiftVoAry.push_back(g);
  }
  // The shop has fixed slots, so entries are assigned by index rather than appended. Slot 5 gets
  // buyGold 6000.
  for (int i = 0; i < 6; ++i) {
    auto s = std::make_shared<GameShopVo>();
    s->box_type = i % 2;
    s->id = 1 + i;
    s->state = i == 0 ? 1 : 0;
    s->buyGold = 1000 * (i + 1);
    s->buyZuan = 10 * i;
    s->num = 1 + i;
    s->food_type = i % 3;
    gm.gameShopVoAry[static_cast<size_t>(i)] = s;
  }
  gm.gameMinGameVo->gunHighScore = 120;
  gm.gameMinGameVo->ddsHighScore = 45;
  gm.gameMinGameVo->dyHighScore = 300;
  const char* flags[] = {"pet_1",     "pet_2",         "tl_dagong", "event_one",
                         "event_two", "dadian_travel", "dy1_desc",  "dy3_desc"};
  for (const char* f : flags) gm.oneMap[f] = "YES";
  gm.oneMap["shopsx_num"] = "2";
}

// Refreshes every mirror of `store` from the state of `gm`.
template <typename Store>
void RefreshAll(Store& store, GameManager& gm) {
  // These first two calls take no argument, so gm does not reach them through this function; the
  // tests pass the GameManager instance that the store works with. The remaining calls receive
  // their records from gm.
  store.saveBaseData();
  store.saveTimeData();
  store.saveMinGameData(*gm.gameMinGameVo);
  store.savePetData(gm.gamePetVoAry);
  store.saveChengjiuData(gm.gameChengjiuVoAry);
  store.saveSkinData(gm.gameBuildSkinVoAry);
  store.saveFishData(gm.gameFishVoAry);
  store.saveZaixianData(gm.gameZaixianVoAry);
  store.saveRoleskinData(gm.gameRoleskinVoAry);
  store.saveGKData(gm.gameGkVoAry);
  store.saveWoData(gm.gameWoVoAry);
  store.saveGiftData(gm.gameGiftVoAry);
  store.saveShopData(gm.gameShopVoAry);
  store.saveOneData(gm.oneMap);
  store.savePetGoldData(gm.petGoldMap);
  store.savePetZuanData(gm.petZuanMap);
  store.savePetQuanData(gm.petQuanMap);
}

}  // namespace savefixtures
