// The reward list every mini-game pays after its own first entry.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"

namespace {

using RewardLists = MiniGameTest;

TEST_F(RewardLists, AThirtyPercentDrawAddsFoodAndOneFragmentDrawOtherwiseTwo) {
  // The limits of one fragment draw: the first pair when food is added, the second for each of the
  // two draws otherwise.
  struct Case {
    const char* game;
    int oneLow, oneHigh, twoLow, twoHigh;
  };
  const std::vector<Case> games = {
      {"fishing", 3, 6, 2, 3}, {"whack", 6, 12, 3, 6}, {"tapping", 3, 6, 2, 3}};
  for (const Case& g : games) {
    // 29 and 30 lie on either side of the thirty percent limit, so an off-by-one there fails; 0
    // and 99 test far from it.
    for (int draw : {0, 29, 30, 99}) {
      SCOPED_TRACE(testing::Message() << g.game << " draw " << draw);
      // Only the percent draw is fixed. The fragment amounts stay random, which is why they are
      // checked as ranges.
      random.fixed[{0, 100}] = draw;
      const auto list = MiniGameDialog::RewardList(ChildParamVo::Reward("zuan", 0, 7), g.oneLow,
                                                   g.oneHigh, g.twoLow, g.twoHigh);
      // The first reward, the fragments and the pet box are there on both branches. Stopping on a
      // shorter list keeps the reads of front, back and list[1] valid.
      ASSERT_GE(list.size(), 3u);
      EXPECT_EQ(list.front().type, "zuan");
      EXPECT_EQ(list.front().paramLong, 7);
      EXPECT_EQ(list.back().type, "petbox");
      EXPECT_EQ(list.back().paramLong, 1);
      const bool withFood = draw < 30;
      EXPECT_EQ(list[1].type == "food", withFood);
      const int64_t fragments = Amount(list, "buildskin");
      if (withFood) {
        EXPECT_EQ(Amount(list, "food"), 1);
        EXPECT_GE(fragments, g.oneLow);
        EXPECT_LE(fragments, g.oneHigh);
      } else {
        EXPECT_EQ(Amount(list, "food"), 0);
        // Two draws add up, so both limits double: 4 to 6 for fishing and tapping, 6 to 12 for
        // whack.
        EXPECT_GE(fragments, 2 * g.twoLow);
        EXPECT_LE(fragments, 2 * g.twoHigh);
      }
    }
  }
}

}  // namespace
