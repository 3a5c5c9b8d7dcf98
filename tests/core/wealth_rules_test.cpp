// The checked operations on wealth and holdings: each pays and records, or refuses with its
// prompt and changes nothing; nothing is spent below zero.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "support/CoreFixture.h"

namespace {

const std::string kFixtures = PETNEST_SOURCE_DIR "/tests/core/fixtures";

// Wealth is set directly on the GameManager and then spent through its checked operations, so each
// test chooses its own starting balance.
class WealthRulesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadFixtureTables(kFixtures);
    // No nest starts unlocked, so the purchases below begin from a locked nest.
    Nests(0);
  }
  // Adds the keys "100", "101" and so on. Calling it with 3 and then with 4 adds only "103", so
  // the total is n and not the sum of the calls.
  void OwnKinds(int n) {
    for (int i = 0; i < n; ++i) gm().petIdMap[std::to_string(100 + i)] = 1;
  }
  GameWoVo& Nest(int id) { return *gm().GetGameWoVoBy(id); }
};

// One spendable amount of the player: how to set it, read it and spend it.
struct Spend {
  const char* what;
  std::function<void(GameManager&, int)> set;
  // Widened to int64_t so that gold and the smaller counters can be compared by the same code.
  std::function<int64_t(const GameManager&)> get;
  std::function<bool(GameManager&, int)> spend;
  const char* shortPrompt;
  const char* event;
};

TEST_F(WealthRulesTest, EachSpendPaysExactlyOrRefusesWithItsPromptAndChangesNothing) {
  const Spend spends[] = {
      {"gold", [](GameManager& g, int v) { g.gold = v; },
       [](const GameManager& g) { return g.gold; },
       [](GameManager& g, int c) { return g.spendGold(c); }, "金币不足", GameEvent::gold_reduce},
      {"diamonds", [](GameManager& g, int v) { g.zuan = v; },
       [](const GameManager& g) { return int64_t{g.zuan}; },
       [](GameManager& g, int c) { return g.spendZuan(c); }, "钻石不足", GameEvent::update_base},
      {"tickets", [](GameManager& g, int v) { g.travelNum = v; },
       [](const GameManager& g) { return int64_t{g.travelNum}; },
       [](GameManager& g, int c) { return g.spendTravel(c); }, "旅行券不足",
       GameEvent::update_base},
      {"stamina", [](GameManager& g, int v) { g.tlNum = v; },
       [](const GameManager& g) { return int64_t{g.tlNum}; },
       [](GameManager& g, int c) { return g.spendTili(c); }, "体力不足", GameEvent::update_base},
  };
  for (const Spend& s : spends) {
    // With 50 held, the prices 51, 50 and then 1 test both sides of the limit: one too many, the
    // exact balance, and anything at all from an empty purse.
    s.set(gm(), 50);
    store->Clear();
    prompts.texts.clear();
    EventRecorder events({s.event});
    EXPECT_FALSE(s.spend(gm(), 51)) << s.what;
    // Subtracting -1 would raise the balance to 51, so a check that only compares the price with
    // the balance is not enough.
    EXPECT_FALSE(s.spend(gm(), -1)) << s.what << ": a negative price pays nothing out";
    EXPECT_EQ(s.get(gm()), 50) << s.what;
    EXPECT_EQ(prompts.texts, (std::vector<std::string>{s.shortPrompt, s.shortPrompt})) << s.what;
    EXPECT_EQ(store->saveDataCalls, 0) << s.what;
    EXPECT_EQ(events.Count(s.event), 0) << s.what;

    EXPECT_TRUE(s.spend(gm(), 50)) << s.what;
    EXPECT_EQ(s.get(gm()), 0) << s.what;
    EXPECT_EQ(events.Count(s.event), 1) << s.what;
    EXPECT_GE(store->saveDataCalls, 1) << s.what;
    EXPECT_FALSE(s.spend(gm(), 1)) << s.what << ": never below zero";
    EXPECT_EQ(s.get(gm()), 0) << s.what;
  }
}

TEST_F(WealthRulesTest, ANestIsBoughtOnceWithEnoughKindsAndItsOwnCurrency) {
  // Fixture nest 5: tier 2, 500 gold; nest 7: tier 2, 700 diamonds.
  gm().gold = 10'000;
  // One diamond short of nest 7's price, so its first purchase must fail on currency while the
  // gold would be plentiful.
  gm().zuan = 699;
  // A tier 2 nest needs 4 kinds. With 3 owned the prompt names the one still missing, and the gold
  // stays untouched although it would suffice.
  OwnKinds(3);
  EXPECT_FALSE(gm().buyWo(Nest(5)));
  EXPECT_EQ(prompts.texts.back(), "还需1不同宠物");
  EXPECT_EQ(Nest(5).isJiesuo, "NO");
  EXPECT_EQ(gm().gold, 10'000);

  OwnKinds(4);
  EventRecorder events({GameEvent::jiesuo_wo});
  EXPECT_TRUE(gm().buyWo(Nest(5)));
  EXPECT_EQ(Nest(5).isJiesuo, "YES");
  EXPECT_EQ(gm().gold, 9'500);
  EXPECT_EQ(events.Count(GameEvent::jiesuo_wo), 1);
  EXPECT_GE(store->Count("saveWoData"), 1);
  // The 9,500 gold left would cover the price again, so this refusal can only come from the nest
  // being unlocked already.
  EXPECT_FALSE(gm().buyWo(Nest(5))) << "a nest is bought once";
  EXPECT_EQ(gm().gold, 9'500);

  EXPECT_FALSE(gm().buyWo(Nest(7)));
  EXPECT_EQ(prompts.texts.back(), "钻石不足");
  EXPECT_EQ(Nest(7).isJiesuo, "NO");
  EXPECT_EQ(gm().zuan, 699);
  // Exactly the price, which is enough and leaves zero. The kinds owned are unchanged, so the
  // currency alone decided the refusal above.
  gm().zuan = 700;
  EXPECT_TRUE(gm().buyWo(Nest(7)));
  EXPECT_EQ(gm().zuan, 0);
  EXPECT_EQ(gm().gold, 9'500) << "a diamond nest costs no gold";
}

TEST_F(WealthRulesTest, PenPlacesAndFoodChangeOnlyThroughTheirChecks) {
  gm().zuan = 10;
  // The second argument is the price: 20 against 10 diamonds is refused, and the place stays
  // closed.
  EXPECT_FALSE(gm().buyLanSlot(5, 20));
  EXPECT_EQ(gm().petLanAry[5], 0);
  EXPECT_EQ(gm().zuan, 10);
  EXPECT_TRUE(gm().buyLanSlot(5, 10));
  EXPECT_EQ(gm().petLanAry[5], 1);
  EXPECT_EQ(gm().zuan, 0);
  // Refilled so that the next two refusals cannot be put down to a lack of diamonds.
  gm().zuan = 10;
  EXPECT_FALSE(gm().buyLanSlot(5, 10)) << "an open place is not sold again";
  EXPECT_FALSE(gm().buyLanSlot(8, 10)) << "no such place";
  EXPECT_EQ(gm().zuan, 10);

  gm().grantFood(1, 2);
  gm().grantFood(7, 2);  // no such food: ignored
  // The whole list is compared, so an unknown food must neither change another entry nor lengthen
  // the list.
  EXPECT_EQ(gm().petFoodNumAry, (std::vector<int>{0, 2, 0}));
  EXPECT_TRUE(gm().spendFood(1));
  EXPECT_TRUE(gm().spendFood(1));
  // The two portions are used up, so a third would go below zero. The index -1 after it must be
  // refused before it is used to read the list.
  EXPECT_FALSE(gm().spendFood(1));
  EXPECT_FALSE(gm().spendFood(-1));
  EXPECT_EQ(gm().petFoodNumAry, (std::vector<int>{0, 0, 0}));
}

}  // namespace
