/*
 * Runs the save store through whole start-up and save cycles, then compares the rebuilt state, the
 * decrypted file text and the log. Data moves in stages: the save calls for single records refresh
 * mirrors from the live state, saveData asks for a write of the main file, and flush or flushNow
 * carries it out, while writeTimeData handles the separate time file. restart() discards the
 * player state, so what a test sees afterwards has come through the files or from defaults. The
 * later tests plant damaged files and check that start-up still finishes, loads what is usable and
 * keeps the damaged bytes under a name ending in the clock's seconds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "core/config/SkillVo.h"
#include "core/state/GameVos.h"
#include "save/SaveJson.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using savetest::SaveTest;

// Returns the keys in document order. This needs ordered_json, because plain json sorts its keys
// and would hide a change of order.
std::vector<std::string> Keys(const ordered_json& obj) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : obj.items()) keys.push_back(k);
  return keys;
}

class LocalManagerTest : public SaveTest {};

// Lists and maps are written even though nothing has refreshed them, whereas base_key and
// mingame_key stay out of the file until their own save calls have run.
TEST_F(LocalManagerTest, FirstStartWritesEmptyListsAndMapsButNoAbsentRecord) {
  LocalManager& s = restart();
  EXPECT_EQ(gm().tlNum, gm().tlMax);
  EXPECT_EQ(gm().petId, 10001);
  s.saveData();
  ASSERT_TRUE(s.flush());
  // The main save is JSON inside JSON: each key holds its record as a text. The checks below
  // therefore compare with the strings "{}" and "[]", and fields inside a record need a second
  // parse.
  auto doc = ordered_json::parse(*plain("gamejm.json"));
  const std::vector<std::string> order = {"one_key",  "pet_key",  "petGold_key", "chengjiu_key",
                                          "skin_key", "fish_key", "zaixian_key", "roleskin_key",
                                          "gk_key",   "wo_key",   "petZuan_key", "petQuan_key",
                                          "gift_key", "shop_key"};
  EXPECT_EQ(Keys(doc), order);
  for (const char* k : {"one_key", "petGold_key", "petZuan_key", "petQuan_key"}) {
    EXPECT_EQ(doc[k], "{}") << k;
  }
  for (const char* k : {"pet_key", "chengjiu_key", "skin_key", "fish_key", "zaixian_key",
                        "roleskin_key", "gk_key", "wo_key", "gift_key"}) {
    EXPECT_EQ(doc[k], "[]") << k;
  }
  // The shop is a fixed array of six slots, so an empty one is six nulls and not an empty list.
  EXPECT_EQ(doc["shop_key"], "[null,null,null,null,null,null]");

  // Now both single records are refreshed, and the next write has to include them.
  s.saveBaseData();
  s.saveMinGameData(*gm().gameMinGameVo);
  s.saveData();
  ASSERT_TRUE(s.flush());
  doc = ordered_json::parse(*plain("gamejm.json"));
  ASSERT_TRUE(doc.contains("base_key"));
  EXPECT_EQ(json::parse(doc["base_key"].get<std::string>())["petId"], 10001);
  EXPECT_EQ(doc["mingame_key"], R"({"gunHighScore":0,"ddsHighScore":0,"dyHighScore":0})");

  // The start-up heartbeat wrote the time save with full stamina.
  auto time = json::parse(*plain("timejm.json"));
  // The time save has no inner texts, so its fields are read directly after one parse. The stamp
  // is the second at which the test clock starts.
  EXPECT_EQ(time["heartTime"], 1'700'000'000);
  EXPECT_EQ(time["tlNum"], 30);
}

TEST_F(LocalManagerTest, ASaveWithoutMinGameKeyLeavesHighScoresAtZero) {
  // The escaped quotes make the value of base_key a text that itself holds JSON, as the store
  // writes it. A missing key is normal, so the log has to stay empty.
  putRaw("gamejm.json", enc(R"({"base_key":"{\"gold\":5,\"zuan\":7}"})"));
  restart();
  EXPECT_EQ(gm().gold, 5);
  EXPECT_EQ(gm().zuan, 7);
  EXPECT_EQ(gm().gameMinGameVo->gunHighScore, 0);
  EXPECT_EQ(gm().gameMinGameVo->ddsHighScore, 0);
  EXPECT_EQ(gm().gameMinGameVo->dyHighScore, 0);
  EXPECT_TRUE(logLines.empty());
}

// Compares mirror texts from before and after a restart. The second RefreshAll is essential: it
// rebuilds the texts from the loaded records, so a field lost while parsing shows up as a
// difference instead of being hidden by text taken straight from the file.
TEST_F(LocalManagerTest, FullLateGameStateRoundTripsFieldForField) {
  restart();
  savefixtures::BuildLateGame(gm(), 42);
  savefixtures::RefreshAll(store(), gm());
  store().saveData();
  ASSERT_TRUE(store().flushNow());
  store().writeTimeData();
  // Copied out now because restart() replaces the store that owns the mirrors.
  std::vector<std::string> before;
  for (int k = 0; k < LocalManager::kKeyCount; ++k) {
    before.push_back(store().mirrorText(static_cast<LocalManager::Key>(k)));
  }
  // A copy for the same reason: the restart resets the state it is taken from.
  const SaveTimeVo timeBefore = gm().getSaveTimeVo();

  restart();
  savefixtures::RefreshAll(store(), gm());
  for (int k = 0; k < LocalManager::kKeyCount; ++k) {
    EXPECT_EQ(store().mirrorText(static_cast<LocalManager::Key>(k)), before[k])
        << LocalManager::KeyName(static_cast<LocalManager::Key>(k));
  }
  EXPECT_EQ(savejson::Dump(savejson::ToJson(gm().getSaveTimeVo())),
            savejson::Dump(savejson::ToJson(timeBefore)));
  // A few fields by name, so a mirror that lost a field on both sides still shows.
  EXPECT_EQ(gm().gold, 9'876'543'210'123 + 42);
  EXPECT_EQ(gm().uuid, "玩家-7f3a9c");
  EXPECT_EQ(gm().foodbs, 0.15f);
  EXPECT_EQ(gm().tlNum, 17);
  // 35 nest pets plus 12 pen pets. The 78 level records further down are the 77 table levels plus
  // the one challenge that has no row.
  EXPECT_EQ(gm().gamePetVoAry.size(), 47u);
  EXPECT_EQ(gm().gameWoVoAry.size(), 35u);
  EXPECT_EQ(gm().gameGkVoAry.size(), 78u);
  EXPECT_EQ(gm().gameGkVoAry.back()->gkVo, nullptr);
  EXPECT_EQ(gm().gameGkVoAry.back()->type, GameGkVo::kWhack);
  // Nest i = 34 holds pet 10035 and earned 1000 * 35, plus the counter of 42.
  EXPECT_EQ(gm().petGoldMap.at("pet_10035"), 35000 + 42);
  // Pet 10004 comes from i = 3, which gives 0.25 * 3.
  EXPECT_FLOAT_EQ(gm().petZuanMap.at("pet_10004"), 0.75f);
  EXPECT_EQ(gm().oneMap.at("shopsx_num"), "2");
  EXPECT_EQ(gm().gameShopVoAry[5]->buyGold, 6000);
  EXPECT_EQ(gm().gameMinGameVo->dyHighScore, 300);
  EXPECT_EQ(gm().gameGiftVoAry[0]->state, GameGiftVo::kOnCar);
  EXPECT_EQ(gm().petIdMap.size(), 25u);
  // An intact save must load without a single log line, so a dropped record or field would also be
  // noticed here.
  EXPECT_TRUE(logLines.empty());
}

TEST_F(LocalManagerTest, RecordsAreWrittenWithTheirFieldsInOrder) {
  restart();
  savefixtures::BuildLateGame(gm());
  savefixtures::RefreshAll(store(), gm());
  store().saveData();
  ASSERT_TRUE(store().flushNow());
  auto doc = ordered_json::parse(*plain("gamejm.json"));
  auto base = ordered_json::parse(doc["base_key"].get<std::string>());
  // Pins the names and the order of the base fields. Adding, renaming or moving one in the writer
  // means changing this list too.
  EXPECT_EQ(Keys(base), (std::vector<std::string>{
                            "privacyAgree", "tllinquNum",    "tllinquTime",     "linquDay",
                            "linquTime",    "yinyue",        "yinxiao",         "uuid",
                            "gold",         "zuan",          "ydIndex",         "foodTime",
                            "foodbs",       "foodIndex",     "gkNum",           "zidongTime",
                            "zidonguse",    "petFoodNumAry", "turntableNum",    "turntableTime",
                            "travelNum",    "turntableLuck", "turnTableLuckJL", "petxingNum",
                            "cbjlTime",     "smallNumTime",  "petIdMap",        "petLanAry",
                            "petUpAry",     "petUpTime",     "petId",           "shopTime",
                            "travelTime",   "travelJiang",   "woSuoIndex",      "initCar"}));
  // The float must be written in its short form. Widened to double first, 0.15f would come out as
  // 0.15000000596046448.
  EXPECT_EQ(base["foodbs"].dump(), "0.15");
  auto wo = ordered_json::parse(doc["wo_key"].get<std::string>())[0];
  // Nest 1 holds pet 10001 of kind 101 with skill 1 at value 5. The pet's kind is saved as an id
  // alone, but the skill is saved as its full row, which is why a reload can restore a skill
  // without the table.
  EXPECT_EQ(wo.dump(),
            R"({"id":1,"isJiesuo":"YES","saveGamePetVo":{"id":10001,"petId":101,"pos":1,)"
            R"("skillMap":{"skill_1":{"skillVo":{"id":1,"sname":"招财","type":1,)"
            R"("buff":"1_5#5_10#10_20#20_40#40_80","gl":10},"skillval":5}}}})");
  // Index 77 is the challenge appended after the 77 table levels; lacking a row, it is written
  // with id 0.
  EXPECT_EQ(ordered_json::parse(doc["gk_key"].get<std::string>())[77].dump(),
            R"({"id":0,"type":2,"state":0,"time":1700001800})");
  // Slot i = 1 of the fixture: box_type 1 % 2, buyGold 1000 * 2, buyZuan 10 * 1 and food_type 1 %
  // 3.
  EXPECT_EQ(ordered_json::parse(doc["shop_key"].get<std::string>())[1].dump(),
            R"({"box_type":1,"id":2,"state":0,"buyGold":2000,"buyZuan":10,"num":2,"food_type":1})");
  auto time = ordered_json::parse(*plain("timejm.json"));
  EXPECT_EQ(Keys(time),
            (std::vector<std::string>{"heartTime", "tlNum", "tlTimeCount", "zaixianTime",
                                      "zaixianTimeCount", "lixianTime"}));
}

// Before the save, a nest and the pet list point to the same pet. The file stores that pet twice,
// so after loading, a change to one copy no longer reaches the other, and code that edits a pet
// has to take both into account.
TEST_F(LocalManagerTest, NestsCarryTheirOwnPetCopies) {
  restart();
  savefixtures::BuildLateGame(gm());
  savefixtures::RefreshAll(store(), gm());
  store().saveData();
  ASSERT_TRUE(store().flushNow());
  restart();
  ASSERT_EQ(gm().gameWoVoAry.size(), 35u);
  for (const auto& wo : gm().gameWoVoAry) {
    ASSERT_TRUE(wo->gamePetVo);
    auto listed = gm().GetGamePetVoBy(wo->gamePetVo->id);
    ASSERT_TRUE(listed) << wo->gamePetVo->id;
    // Different objects with equal content: only the configuration row is shared, while the pet
    // and its skill exist once on each side.
    EXPECT_NE(listed.get(), wo->gamePetVo.get());
    EXPECT_EQ(listed->petVo, wo->gamePetVo->petVo);  // the same table row
    EXPECT_EQ(listed->pos, wo->gamePetVo->pos);
    auto a = listed->GetSkill();
    auto b = wo->gamePetVo->GetSkill();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->skillval, b->skillval);
    EXPECT_EQ(a->skillVo->sname, b->skillVo->sname);
  }
}

TEST_F(LocalManagerTest, SkillRowsComeFromTheSaveNotTheTable) {
  restart();
  savefixtures::BuildLateGame(gm());
  savefixtures::RefreshAll(store(), gm());
  store().saveData();
  ASSERT_TRUE(store().flushNow());
  // Done by hand instead of with restart(), which would refill the tables and undo the edits to
  // the skill row before anything was read.
  GameManager::ResetForTests();
  savefixtures::FillTables(*gm().configManager);
  gm().configManager->skillVoAry[0]->sname = "改名";
  gm().configManager->skillVoAry[0]->type = 2;
  auto s = makeStore();
  // ReadData has to come first, as it loads the file text that parsePetData then turns into pets.
  s->ReadData();
  s->parsePetData();
  auto skill = gm().gamePetVoAry[0]->GetSkill();
  ASSERT_TRUE(skill);
  // Pet 0 has skill 1, the row edited above. The old name and type prove that the values came from
  // the save.
  EXPECT_EQ(skill->skillVo->sname, "招财");
  EXPECT_EQ(skill->skillVo->type, 1);
}

TEST_F(LocalManagerTest, ChineseAndEmojiTextRoundTripsAsUtf8) {
  restart();
  // The cat lies outside the basic Unicode plane and takes four bytes in UTF-8, a case the Chinese
  // characters with three bytes each do not cover.
  gm().uuid = "用户🐱";
  gm().oneMap["宠物小窝"] = "金币不足，钻石不足";
  store().saveBaseData();
  store().saveOneData(gm().oneMap);
  store().saveData();
  ASSERT_TRUE(store().flushNow());
  EXPECT_NE(plain("gamejm.json")->find("宠物小窝"), std::string::npos);  // not \u escapes
  restart();
  EXPECT_EQ(gm().uuid, "用户🐱");
  EXPECT_EQ(gm().oneMap.at("宠物小窝"), "金币不足，钻石不足");
}

TEST_F(LocalManagerTest, ClearDataThenRestartIsAFreshGame) {
  restart();
  savefixtures::BuildLateGame(gm());
  savefixtures::RefreshAll(store(), gm());
  store().saveData();
  ASSERT_TRUE(store().flushNow());
  store().writeTimeData();
  store().saveData();  // due before the clear: dropped by it
  store().clearData();
  EXPECT_FALSE(store().hasPendingWrite());
  // The two files are cleared differently: the main one holds an encrypted empty object, the time
  // one no bytes at all. Neither counts as damage at the next start, so the log stays empty.
  EXPECT_EQ(plain("gamejm.json"), "{}");
  EXPECT_EQ(raw("timejm.json"), "");
  EXPECT_EQ(gm().gold, 9'876'543'210'123);  // the live state is untouched

  restart();
  EXPECT_EQ(gm().gold, 0);
  EXPECT_TRUE(gm().gamePetVoAry.empty());
  EXPECT_TRUE(gm().gameWoVoAry.empty());
  EXPECT_EQ(gm().tlNum, gm().tlMax);
  EXPECT_EQ(gm().petId, 10001);
  EXPECT_TRUE(logLines.empty());
}

// clearData empties the files but not the mirrors. No record is refreshed between the clear and
// the save, so the write has to take every text from the mirrors, not just those changed since the
// last write.
TEST_F(LocalManagerTest, AfterClearDataTheNextSaveWritesEveryMirrorAgain) {
  restart();
  savefixtures::BuildLateGame(gm());
  savefixtures::RefreshAll(store(), gm());
  store().saveData();
  ASSERT_TRUE(store().flushNow());
  const auto full = plain("gamejm.json");
  store().clearData();
  store().saveData();
  ASSERT_TRUE(store().flush());
  // Parsed with plain json, so this compares keys and values but not their order.
  EXPECT_EQ(json::parse(*plain("gamejm.json")), json::parse(*full));
}

// Entries keep their positions: the null in the middle leaves slot 1 empty and the third entry
// lands in slot 2, not in the first free slot. Slots past the end of the list stay null.
TEST_F(LocalManagerTest, AShopOfFewerThanSixEntriesRestoresOnlyThose) {
  const std::string shop =
      R"([{"box_type":1,"id":7,"state":0,"buyGold":100,"buyZuan":0,"num":2,"food_type":0},)"
      R"(null,{"box_type":0,"id":9,"state":1,"buyGold":0,"buyZuan":5,"num":1,"food_type":2}])";
  putRaw("gamejm.json", enc(ordered_json{{"shop_key", shop}}.dump()));
  restart();
  const auto& a = gm().gameShopVoAry;
  ASSERT_TRUE(a[0] && a[2]);
  EXPECT_EQ(a[0]->id, 7);
  EXPECT_EQ(a[0]->buyGold, 100);
  EXPECT_EQ(a[2]->id, 9);
  EXPECT_EQ(a[2]->food_type, 2);
  for (size_t i : {1u, 3u, 4u, 5u}) EXPECT_EQ(a[i], nullptr) << i;
}

TEST_F(LocalManagerTest, KeysNoMirrorNamesStayInTheSave) {
  // future_key comes first in the file and no mirror uses it, so it shows both that unknown keys
  // are carried over and where they stand after a save.
  putRaw("gamejm.json", enc(R"({"future_key":"[1,2]","base_key":"{\"gold\":3}"})"));
  LocalManager& s = restart();
  s.saveBaseData();
  s.saveData();
  ASSERT_TRUE(s.flush());
  auto doc = ordered_json::parse(*plain("gamejm.json"));
  EXPECT_EQ(doc["future_key"], "[1,2]");
  EXPECT_EQ(Keys(doc).front(), "future_key");  // file order first, new keys after
}

TEST_F(LocalManagerTest, ACorruptMainSaveFallsBackToTheBackupAndIsKeptAside) {
  restart();
  // Two saves are needed to get a backup: writing 200 moves the save with 100 into the .bak file.
  gm().gold = 100;
  store().saveBaseData();
  store().saveData();
  ASSERT_TRUE(store().flush());
  gm().gold = 200;
  store().saveBaseData();
  store().saveData();
  ASSERT_TRUE(store().flush());
  // Fifty characters are not a multiple of four, so the cut line already fails as Base64, before
  // any decryption.
  const std::string torn = raw("gamejm.json")->substr(0, 50);
  putRaw("gamejm.json", torn);
  // The name of the file kept aside ends in the clock's seconds, here 1700000000 + 10.
  clock.Advance(10);

  restart();
  // The value is 100 and not 200, because the backup is one save behind the main file.
  EXPECT_EQ(gm().gold, 100);
  EXPECT_EQ(raw("gamejm.json.bad-1700000010"), torn);
  EXPECT_TRUE(logged("gamejm.json: not a Base64 line; kept as")) << logLines.front();
  EXPECT_TRUE(logged("using the backup"));

  // The backup stays the last good save until a new save has been written over it.
  const auto backup = raw("gamejm.json.bak");
  gm().gold = 300;
  store().saveBaseData();
  store().saveData();
  ASSERT_TRUE(store().flush());
  EXPECT_EQ(raw("gamejm.json.bak"), backup);
  restart();
  EXPECT_EQ(gm().gold, 300);
}

TEST_F(LocalManagerTest, ACorruptTimeSaveFallsBackToItsBackupOrFullStamina) {
  restart();  // writes the first time save
  // Three time saves are written in all: the one from start-up, then 12, then 11. Each write turns
  // the previous file into the backup, so 12 is in the backup when the main file is damaged.
  gm().tlNum = 12;
  store().saveTimeData();
  store().writeTimeData();  // the first one becomes the backup
  gm().tlNum = 11;
  store().saveTimeData();
  store().writeTimeData();
  // This one decrypts correctly and fails only as JSON, so it tests a later stage than the "%"
  // below, which is not even Base64.
  putRaw("timejm.json", enc("{not json"));
  restart();
  EXPECT_EQ(gm().tlNum, 12);
  EXPECT_EQ(plain("timejm.json.bad-1700000000"), "{not json");

  // Neither file usable: full stamina, both kept.
  putRaw("timejm.json", "%");
  putRaw("timejm.json.bak", enc("[1,2,3]"));
  // Moving the clock gives this round its own file names, apart from the file kept aside at
  // 1700000000.
  clock.Advance(5);
  restart();
  EXPECT_EQ(gm().tlNum, gm().tlMax);
  EXPECT_EQ(raw("timejm.json.bad-1700000005"), "%");
  EXPECT_EQ(plain("timejm.json.bak.bad-1700000005"), "[1,2,3]");
}

TEST_F(LocalManagerTest, TimeValuesTheGameNeverWritesKeepTheirDefaults) {
  // Each bad number still fits a signed integer type, so parsing alone does not stop it; a range
  // check has to. Used as it is, a stamp this close to the 64-bit minimum would overflow when
  // subtracted from the current time.
  putRaw("timejm.json",
         enc(R"({"heartTime":-9223372036854775807,"tlNum":3,"tlTimeCount":-2147483648,)"
             R"("lixianTime":9223372036854775000,"zaixianTimeCount":12})"));
  restart();
  // The unreadable stamp counts as no time passed: no free stamina, no offline day.
  EXPECT_EQ(gm().tlNum, 3);
  // Rejected fields fall back one by one: tlNum from the same file is still used, and the file as
  // a whole is also kept aside.
  EXPECT_EQ(gm().lixianTime, 0);
  EXPECT_EQ(gm().tlTimeCount, 0);
  EXPECT_TRUE(logged("time.heartTime: unexpected number out of range"));
  EXPECT_TRUE(logged("time.lixianTime"));
  EXPECT_TRUE(logged("time.tlTimeCount"));
  EXPECT_TRUE(raw("timejm.json.bad-1700000000"));
}

// Any bytes as the main save: the game starts (fresh, as nothing usable is there) and the
// bytes are kept.
TEST_F(LocalManagerTest, BadMainSaveBytesNeverStopTheStartUp) {
  struct Case {
    const char* what;
    std::string bytes;
    bool keptAside;
  };
  // A valid line to cut. Base64 lengths are multiples of four, so dropping three characters leaves
  // a length that cannot be decoded.
  const std::string good = enc(R"({"base_key":"{\"gold\":5}"})");
  // The cases fail at successive stages: Base64, decryption, JSON and the demand for an object.
  // The garbage is 32 bytes, two whole cipher blocks, so it gets past the length check. The deep
  // nesting would strain the stack of code that recurses once per level. Empty content and a lone
  // line break count as no save, so nothing is kept aside for them.
  const Case cases[] = {
      {"empty", "", false},
      {"an empty line", "\n", false},
      {"one byte", "A", true},
      {"truncated Base64", good.substr(0, good.size() - 3), true},
      {"Base64 of garbage", AESTool::Base64Encode("0123456789abcdef0123456789abcdef"), true},
      {"binary", std::string("\0\xff\xfe\x80", 4), true},
      {"ciphertext of non-JSON", enc("宠物 not json"), true},
      {"ciphertext of a JSON array", enc(R"(["base_key"])"), true},
      {"ciphertext of JSON null", enc("null"), true},
      {"ciphertext of a number", enc("12"), true},
      {"deep nesting", enc(std::string(100000, '[') + std::string(100000, ']')), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one folder and a clock that stands still, so a leftover file from the
    // previous case would have the same name and could satisfy or spoil the checks.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    logLines.clear();
    putRaw("gamejm.json", c.bytes);
    restart();
    EXPECT_EQ(gm().gold, 0);
    EXPECT_EQ(gm().tlNum, gm().tlMax);
    EXPECT_EQ(raw("gamejm.json.bad-1700000000").has_value(), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(raw("gamejm.json.bad-1700000000"), c.bytes);
    }
    // The next save goes through and reads back.
    gm().gold = 9;
    // Damage must not block later saves: the new value is written and survives another start.
    store().saveBaseData();
    store().saveData();
    ASSERT_TRUE(store().flush());
    restart();
    EXPECT_EQ(gm().gold, 9);
  }
}

// One bad key: it is skipped (or read as far as it goes) and logged; the others load, and the
// damaged keys are kept aside.
TEST_F(LocalManagerTest, ABadKeyIsSkippedAndTheOthersLoad) {
  struct Case {
    const char* what;
    json petText;  // the value stored under "pet_key"
    size_t pets;   // pets loaded
    const char* logPart;
  };
  // The count tells the two kinds of damage apart. A wrong container or an element that is no
  // record loses the pet, while a bad field or skill inside a record leaves the pet in the list.
  // The pos of 4294967296 is 2 to the power of 32, which would turn into 0 if it were cut to 32
  // bits.
  const Case cases[] = {
      {"not JSON", "[{\"id\":", 0, "pet_key: not JSON"},
      {"an object where a list belongs", "{}", 0, "pet_key: expected an array"},
      {"not a text", json::array({1, 2}), 0, "pet_key: skipped, not a text"},
      {"elements that are not records", R"([1,"x",{"id":10001,"petId":101}])", 1,
       "pet_key[0]: dropped"},
      {"a number out of range", R"([{"id":10001,"petId":1e30,"pos":4294967296}])", 1,
       "pet_key[0].petId"},
      {"a fraction for a whole number", R"([{"id":10001.5,"petId":101}])", 1, "pet_key[0].id"},
      {"a skill that is not one", R"([{"id":10001,"petId":101,"skillMap":{"skill_1":7}}])", 1,
       "pet_key[0].skillMap.skill_1: dropped"},
      {"a trait value beyond any trait",
       R"([{"id":10001,"petId":101,"skillMap":{"skill_1":{"skillVo":{"id":1},"skillval":2147483647}}}])",
       1, "pet_key[0].skillMap.skill_1.skillval"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    logLines.clear();
    // Every case has a second fault in base_key, where zuan is a word, while one_key is intact.
    // That shows that damage in one key neither stops the others nor discards the good fields
    // beside it.
    const json doc = {{"base_key", R"({"gold":77,"zuan":"many","petId":10002})"},
                      {"pet_key", c.petText},
                      {"one_key", R"({"pet_1":"YES"})"}};
    putRaw("gamejm.json", enc(doc.dump()));
    restart();
    EXPECT_EQ(gm().gold, 77);
    EXPECT_EQ(gm().zuan, 0);  // a field of the wrong type keeps its default
    EXPECT_EQ(gm().petId, 10002);
    EXPECT_EQ(gm().oneMap.at("pet_1"), "YES");
    EXPECT_EQ(gm().gamePetVoAry.size(), c.pets);
    EXPECT_TRUE(logged(c.logPart)) << (logLines.empty() ? "" : logLines.front());
    EXPECT_TRUE(logged("base_key.zuan"));
    // What is kept aside is the damaged keys as the file held them, not the good ones.
    const auto aside = plain("gamejm.json.bad-1700000000");
    ASSERT_TRUE(aside);
    const json kept = json::parse(*aside);
    // Each damaged key is kept with its original value, including an array where a text belongs.
    // base_key is there because of its one bad field.
    EXPECT_EQ(kept.at("pet_key"), c.petText);
    EXPECT_EQ(kept.at("base_key"), doc.at("base_key"));
    EXPECT_FALSE(kept.contains("one_key"));
  }
}

TEST_F(LocalManagerTest, IdsNoTableKnowsLoadWithoutARow) {
  // None of these ids is in the fixture tables, where pets end at 125 and nests at 35. A null
  // skillMap or saveGamePetVo is accepted as well.
  const json doc = {{"pet_key", R"([{"id":10001,"petId":999,"pos":0,"skillMap":null}])"},
                    {"wo_key", R"([{"id":99,"isJiesuo":"YES","saveGamePetVo":null}])"},
                    {"gift_key", R"([{"id":42,"state":0,"time":0}])"},
                    {"gk_key", R"([{"id":5555,"type":0,"state":2,"time":0}])"},
                    {"chengjiu_key", R"([{"id":77,"lv":2,"num":5}])"},
                    {"skin_key", R"([{"id":77,"num":1,"state":0}])"},
                    {"fish_key", R"([{"id":77}])"},
                    {"zaixian_key", R"([{"id":77,"state":2}])"},
                    {"roleskin_key", R"([{"id":77,"index":0,"state":0}])"}};
  putRaw("gamejm.json", enc(doc.dump()));
  restart();
  ASSERT_EQ(gm().gamePetVoAry.size(), 1u);
  // The record stays in the list with a null row, so code that walks these lists must check the
  // row before using it.
  EXPECT_EQ(gm().gamePetVoAry[0]->petVo, nullptr);
  EXPECT_TRUE(gm().gamePetVoAry[0]->skillMap.empty());
  ASSERT_EQ(gm().gameWoVoAry.size(), 1u);
  EXPECT_EQ(gm().gameWoVoAry[0]->woVo, nullptr);
  EXPECT_EQ(gm().gameGiftVoAry.size(), 1u);
  EXPECT_EQ(gm().gameGkVoAry.size(), 1u);
  EXPECT_EQ(gm().gameChengjiuVoAry.size(), 1u);
  EXPECT_EQ(gm().gameBuildSkinVoAry.size(), 1u);
  EXPECT_EQ(gm().gameFishVoAry.size(), 1u);
  EXPECT_EQ(gm().gameZaixianVoAry.size(), 1u);
  EXPECT_EQ(gm().gameRoleskinVoAry.size(), 1u);
  // An unknown id is not treated as damage, so nothing is logged.
  EXPECT_TRUE(logLines.empty());
}

TEST_F(LocalManagerTest, ReadDataOfATextThatIsNoObjectEmptiesTheMapAndKeepsTheMirrors) {
  auto s = makeStore();
  // readData takes the text directly, so no file is involved, and its result says whether the text
  // was usable.
  ASSERT_TRUE(s->readData(R"({"base_key":"{\"gold\":4}","x":"y"})").usable);
  EXPECT_EQ(s->savebaseVo()->gold, 4);
  // An empty array is valid JSON but no object. The key map is emptied, while the base record
  // parsed earlier keeps its gold of 4.
  auto r = s->readData("[]");
  EXPECT_FALSE(r.usable);
  EXPECT_TRUE(s->saveDataMap().empty());
  EXPECT_EQ(s->savebaseVo()->gold, 4);
}

}  // namespace
