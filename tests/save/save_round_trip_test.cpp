// The save writer and reader together: a state written and read back is the same state, for
// generated states whose values sit at the edges of what their fields hold. A value that
// loses range on the first write, or changes on every write, fails here.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <random>

#include "SaveTestSupport.h"
#include "core/config/SkillVo.h"
#include "save/SaveJson.h"

namespace {

using savetest::SaveTest;

// The latest time stamp the reader takes (3000-01-01); stamps are 0 .. this.
constexpr int64_t kLatestStamp = 32'503'680'000;

// Values at the edges of each kind of field, drawn by a seeded generator.
class Limits {
 public:
  explicit Limits(unsigned seed) : rng_(seed) {}

  int i32() {
    return pick<int>({INT_MIN, INT_MAX, 0, -1, 1, INT_MIN + 1, INT_MAX - 1,
                      std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(rng_)});
  }
  int64_t i64() {
    return pick<int64_t>({INT64_MIN, INT64_MAX, 0, -1, INT64_MAX - 1, (int64_t{1} << 53) + 1,
                          std::uniform_int_distribution<int64_t>(INT64_MIN, INT64_MAX)(rng_)});
  }
  int64_t stamp() {
    return pick<int64_t>({0, 1, kLatestStamp, kLatestStamp - 1,
                          std::uniform_int_distribution<int64_t>(0, kLatestStamp)(rng_)});
  }
  int seconds() {
    return pick<int>({0, INT_MAX, std::uniform_int_distribution<int>(0, INT_MAX)(rng_)});
  }
  float real() {
    std::uniform_int_distribution<uint32_t> bits;
    uint32_t u = bits(rng_);
    float random = 0;
    std::memcpy(&random, &u, sizeof random);
    if (!std::isfinite(random)) random = 1.5f;
    return pick<float>({FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN, -0.0f, 0.1f,
                        1.0f / 3.0f, 16777217.0f, random});
  }
  // The food boost is read in 0 .. 100.
  float boost() { return pick<float>({0.0f, 100.0f, 0.1f, FLT_TRUE_MIN, 99.99999f}); }
  // The trait value is read in -100000 .. 100000.
  int trait() { return pick<int>({-100'000, 100'000, 0, -1}); }
  std::string text() {
    return pick<std::string>({"", "宠物小窝", "🐱🐶", "\"\\/\b\f\n\r\t", std::string("nul\0in", 6),
                              "\x7f\x01", "YES", std::string(300, 'k')});
  }
  std::vector<int> ints(size_t n) {
    std::vector<int> v(n);
    for (auto& x : v) x = i32();
    return v;
  }

 private:
  template <typename T>
  T pick(std::vector<T> choices) {
    return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng_)];
  }
  std::mt19937 rng_;
};

// The late game with every saved number pushed to an edge of its field.
void PushToLimits(GameManager& gm, Limits& l) {
  gm.privacyAgree = l.i32();
  gm.tllinquNum = l.i32();
  gm.tllinquTime = l.stamp();
  gm.linquDay = l.i32();
  gm.linquTime = l.stamp();
  gm.yinyue = l.i32();
  gm.yinxiao = l.i32();
  gm.uuid = l.text();
  gm.gold = l.i64();
  gm.zuan = l.i32();
  gm.ydIndex = l.i32();
  gm.foodTime = l.stamp();
  gm.foodbs = l.boost();
  gm.foodIndex = l.i32();
  gm.gkNum = l.i32();
  gm.zidongTime = l.stamp();
  gm.zidonguse = l.text();
  gm.petFoodNumAry = l.ints(3);
  gm.turntableNum = l.i32();
  gm.turntableTime = l.stamp();
  gm.travelNum = l.i32();
  gm.turntableLuck = l.i32();
  gm.turnTableLuckJL = l.ints(4);
  gm.petxingNum = l.i32();
  gm.cbjlTime = l.stamp();
  gm.smallNumTime = l.stamp();
  gm.petIdMap[l.text()] = l.i32();
  gm.petLanAry = l.ints(8);
  gm.petUpAry = l.ints(9);
  gm.petUpTime = l.stamp();
  gm.petId = l.i32();
  gm.shopTime = l.stamp();
  gm.travelTime = l.stamp();
  gm.travelJiang = l.i32();
  gm.woSuoIndex = l.i32();
  gm.initCar = l.text();
  gm.heartTime = l.stamp();
  gm.tlNum = l.i32();
  gm.tlTimeCount = l.seconds();
  gm.zaixianTime = l.stamp();
  gm.zaixianTimeCount = l.seconds();
  gm.lixianTime = l.stamp();

  for (auto& [key, gold] : gm.petGoldMap) gold = l.i64();
  for (auto& [key, zuan] : gm.petZuanMap) zuan = l.real();
  for (auto& [key, quan] : gm.petQuanMap) quan = l.real();
  gm.oneMap[l.text()] = l.text();
  for (const auto& pet : gm.gamePetVoAry) {
    pet->pos = l.i32();
    for (auto& [key, skill] : pet->skillMap) {
      skill->skillval = l.trait();
      auto row = std::make_shared<SkillVo>(*skill->skillVo);
      row->id = l.i32();
      row->sname = l.text();
      row->type = l.i32();
      row->buff = l.text();
      row->gl = l.i32();
      skill->skillVo = row;
    }
  }
  for (const auto& a : gm.gameChengjiuVoAry) {
    a->lv = l.i32();
    a->num = l.i64();
  }
  for (const auto& s : gm.gameBuildSkinVoAry) {
    s->num = l.i32();
    s->state = l.i32();
  }
  for (const auto& z : gm.gameZaixianVoAry) z->state = l.i32();
  for (const auto& r : gm.gameRoleskinVoAry) r->state = l.i32();
  for (const auto& g : gm.gameGkVoAry) {
    g->state = l.i32();
    g->type = l.i32();
    g->time = l.stamp();
  }
  for (const auto& g : gm.gameGiftVoAry) {
    g->state = l.i32();
    g->time = l.stamp();
    // A gift on the car whose time has come arrives on loading: a rule, not the writer.
    if (g->state == GameGiftVo::kOnCar) g->time = kLatestStamp;
  }
  for (const auto& s : gm.gameShopVoAry) {
    s->box_type = l.i32();
    s->id = l.i32();
    s->state = l.i32();
    s->buyGold = l.i32();
    s->buyZuan = l.i32();
    s->num = l.i32();
    s->food_type = l.i32();
  }
  gm.gameMinGameVo->gunHighScore = l.i32();
  gm.gameMinGameVo->ddsHighScore = l.i32();
  gm.gameMinGameVo->dyHighScore = l.i32();
}

class SaveRoundTripTest : public SaveTest {
 protected:
  struct Written {
    std::vector<std::string> keys;  // mirror text per key
    std::string time;
  };
  static Written Texts(const LocalManager& s) {
    Written w;
    for (int k = 0; k < LocalManager::kKeyCount; ++k)
      w.keys.push_back(s.mirrorText(static_cast<LocalManager::Key>(k)));
    w.time = savejson::Dump(savejson::ToJson(*s.saveTimeVo()));
    return w;
  }
  static void WriteAll(LocalManager& s) {
    s.saveData();
    ASSERT_TRUE(s.flushNow());
    s.writeTimeData();
  }
  // A fresh state reads both files and parses the main save into the live objects; the time
  // record's fields are copied over as they are (its catch-up rules change them on purpose).
  LocalManager& ReadBack() {
    LocalManager& s = freshState();
    s.ReadData();
    s.ReadTimeData();
    s.parseWoData();
    s.parsePetGoldData();
    s.parsePetZuanData();
    s.parsePetQuanData();
    s.parseBaseData();
    s.parsePetData();
    s.parseChengjiuData();
    s.parseSkinData();
    s.parseFishData();
    s.parseZaixianData();
    s.parseRoleskinData();
    s.parseGkData();
    s.parseOneData();
    s.parseGiftData();
    s.parseShopData();
    s.parseMinGameData();
    if (const auto& t = s.saveTimeVo()) {
      gm().heartTime = t->heartTime;
      gm().tlNum = t->tlNum;
      gm().tlTimeCount = t->tlTimeCount;
      gm().zaixianTime = t->zaixianTime;
      gm().zaixianTimeCount = t->zaixianTimeCount;
      gm().lixianTime = t->lixianTime;
    }
    return s;
  }
  static void ExpectSame(const Written& a, const Written& b, const char* when) {
    for (int k = 0; k < LocalManager::kKeyCount; ++k) {
      EXPECT_EQ(a.keys[static_cast<size_t>(k)], b.keys[static_cast<size_t>(k)])
          << when << ": " << LocalManager::KeyName(static_cast<LocalManager::Key>(k));
    }
    EXPECT_EQ(a.time, b.time) << when << ": the time save";
  }
};

TEST_F(SaveRoundTripTest, StatesAtTheLimitsOfTheirFieldsReadBackTheSameWriteAfterWrite) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    logLines.clear();
    GameManager::ResetForTests();
    savefixtures::FillTables(*gm().configManager);
    savefixtures::BuildLateGame(gm());
    Limits limits(seed);
    PushToLimits(gm(), limits);
    auto first = makeStore();
    savefixtures::RefreshAll(*first, gm());
    const Written state = Texts(*first);
    WriteAll(*first);
    const auto firstFile = plain("gamejm.json");
    const auto firstTime = plain("timejm.json");

    // Read back: the mirrors as read, then the live state they build, are what was written.
    LocalManager& second = ReadBack();
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    ExpectSame(state, Texts(second), "mirrors read back");
    savefixtures::RefreshAll(second, gm());
    ExpectSame(state, Texts(second), "state read back");

    // Written again from the state read back: the same files, nothing grows.
    WriteAll(second);
    EXPECT_EQ(plain("gamejm.json"), firstFile);
    EXPECT_EQ(plain("timejm.json"), firstTime);
    LocalManager& third = ReadBack();
    savefixtures::RefreshAll(third, gm());
    ExpectSame(state, Texts(third), "second write read back");
  }
}

}  // namespace
