// The economy played by the rules alone: the same seed plays the same game, and the player
// gets somewhere.
#include <gtest/gtest.h>

#include <algorithm>

#include "balance/BalancePlayer.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"

namespace {

balance::Result PlayDays(uint64_t seed, int days) {
  balance::Options options;
  options.seed = seed;
  options.days = days;
  std::string error;
  auto result = balance::Play(options, std::string(PETNEST_SOURCE_DIR) + "/assets", &error);
  EXPECT_TRUE(result) << error;
  return result.value_or(balance::Result{});
}

TEST(BalancePlayer, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
  const balance::Result a = PlayDays(7, 6);
  const balance::Result b = PlayDays(7, 6);
  ASSERT_FALSE(a.samples.empty());
  EXPECT_EQ(balance::Csv(a), balance::Csv(b));
  EXPECT_EQ(a.boxesOpened, b.boxesOpened);
  EXPECT_NE(balance::Csv(a), balance::Csv(PlayDays(8, 6)));
}

TEST(BalancePlayer, ThePlayerBuysEarlyGrowsAndLeavesTheProcessStateAlone) {
  const int64_t before = TimeTool::GetTimeStamp();
  const balance::Result r = PlayDays(1, 6);
  // The run's own clock and state are gone afterwards.
  EXPECT_NEAR(static_cast<double>(TimeTool::GetTimeStamp()), static_cast<double>(before), 5);
  EXPECT_TRUE(GameManager::Instance().gameWoVoAry.empty());
  ASSERT_TRUE(r.firstPurchase);
  EXPECT_LT(r.firstPurchase->playedMinutes, 30);
  ASSERT_TRUE(r.nests13);
  ASSERT_TRUE(r.region2);
  EXPECT_EQ(r.region2->day, r.nests13->day);
  // Nests are never lost; income grows with them.
  for (size_t i = 1; i < r.samples.size(); ++i) {
    EXPECT_GE(r.samples[i].nests, r.samples[i - 1].nests) << i;
    EXPECT_GE(r.samples[i].day, r.samples[i - 1].day) << i;
  }
  EXPECT_GT(r.samples.back().goldPerMinute, r.samples.front().goldPerMinute);
  const std::string summary = balance::Summary(r, balance::Options{});
  for (const char* line : {"first purchase: day", "13 nests: day",
                           "25 nests:", "35 nests:", "region 2 opens: day", "region 3 opens:"})
    EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
}

// The balance run buys through the game's own rules: a nest of tier t only once 4t - 4 pet
// kinds are owned, and the diamonds and gold never go below zero.
TEST(BalancePlayer, NestsAreBoughtByTheGamesRules) {
  const balance::Result r = PlayDays(3, 4);
  ASSERT_FALSE(r.samples.empty());
  int topTier = 0;
  for (const balance::Sample& s : r.samples) {
    EXPECT_GE(s.kinds, 4 * s.topTier - 4) << "day " << s.day << ", tier " << s.topTier;
    EXPECT_GE(s.zuan, 0) << s.day;
    EXPECT_GE(s.gold, 0) << s.day;
    topTier = std::max(topTier, s.topTier);
  }
  EXPECT_GE(topTier, 2) << "the run reaches nests that need pet kinds";
}

// Pets are placed and merged by the game's own rules: one pet of a kind in the nests, no more
// pets nested than nests, every nested pet earns, and three pen pets merge into one.
TEST(BalancePlayer, PetsArePlacedAndMergedByTheGamesRules) {
  const balance::Result r = PlayDays(2, 6);
  ASSERT_FALSE(r.samples.empty());
  for (const balance::Sample& s : r.samples) {
    EXPECT_EQ(s.nestedKinds, s.nestedPets) << "day " << s.day;
    EXPECT_LE(s.nestedPets, s.nests) << "day " << s.day;
    if (s.nestedPets > 0) {
      EXPECT_GT(s.goldPerMinute, 0) << "day " << s.day;
    }
  }
  EXPECT_GT(r.samples.back().nestedPets, 3);
  EXPECT_GT(r.merges, 0);
  EXPECT_EQ(r.boxesOpened, r.samples.back().pets + r.released + 2 * r.merges)
      << "each box gives one pet, each merge turns three into one";
}

}  // namespace
