// The text an owed reward list is saved as: what goes in comes back, and a damaged text pays
// only the entries that still read whole.
#include <gtest/gtest.h>

#include "core/tools/OwedRewards.h"

TEST(OwedRewards, AListComesBackFromItsText) {
  const std::vector<ChildParamVo> list = {ChildParamVo::Reward("zuan", 0, 15),
                                          ChildParamVo::Reward("buildskin", 1007, 4),
                                          ChildParamVo::Reward("petbox", 0, 1)};
  const std::string text = OwedText(list);
  EXPECT_EQ(text, "zuan,0,15;buildskin,1007,4;petbox,0,1");
  const auto back = OwedRewards(text);
  ASSERT_EQ(back.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(back[i].type, list[i].type);
    EXPECT_EQ(back[i].paramInt, list[i].paramInt);
    EXPECT_EQ(back[i].paramLong, list[i].paramLong);
  }
}

TEST(OwedRewards, EntriesThatDoNotReadWholeAreSkipped) {
  struct Case {
    const char* text;
    size_t kept;
  };
  const Case cases[] = {
      {"", 0},
      {"zuan,0,15", 1},
      {"zuan,0", 0},
      {"zuan,0,15,9", 0},
      {",0,15", 0},
      {"zuan,x,15;travel,0,5", 1},
      {"zuan,0,99999999999999999999999", 0},
      {"zuan,0,15;;travel,0,5;", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(OwedRewards(c.text).size(), c.kept) << c.text;
}
