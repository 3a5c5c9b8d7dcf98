/*
 * Checks the stateless number and colour helpers, and the two that depend on shared static state:
 * screen size and debug switches. Number texts are tested as tables of input and expected text.
 * Tests that change static values put them back at the end, because later tests in the same
 * process would see them.
 */
#include <gtest/gtest.h>

#include "core/state/GameManager.h"
#include "core/tools/GameTool.h"
#include "support/CoreFixture.h"

namespace {

TEST(GameToolTest, BigNumbersInChineseUnits) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // Decimals are cut, not rounded, so 99999 is 9.99 and not 10, and trailing zeros vanish.
  // Negative numbers get no unit, and beyond the largest unit the whole part just grows longer.
  const Case cases[] = {
      {123456789, "1.23亿"},
      {12000, "1.2万"},
      {1500, "1.5千"},
      {999, "999"},
      {99999, "9.99万"},
      {100000000, "1亿"},
      {0, "0"},
      {1000, "1千"},
      {1999, "1.99千"},
      {10000, "1万"},
      {99999999, "9999.99万"},
      {-5, "-5"},
      {9223372036854775807LL, "92233720368.54亿"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameTool::getBigStrCHN(c.value), c.text) << c.value;
}

TEST(GameToolTest, BigNumbersInEnglishUnits) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // The longer the whole part, the fewer decimals: 1.23K keeps two, 123.4K keeps one. Cutting also
  // keeps 999999 below 1000K.
  const Case cases[] = {
      {1234, "1.23K"},
      {25000000, "25M"},
      {999, "999"},
      {999999, "999.9K"},
      {1000000000, "1B"},
      {1500000000000LL, "1.5T"},
      {2000000000000000LL, "2AA"},
      {3000000000000000000LL, "3BB"},
      {123456, "123.4K"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameTool::getBigStrEN(c.value), c.text) << c.value;
}

TEST(GameToolTest, ParsingBigNumberTexts) {
  struct Case {
    const char* text;
    int64_t value;
  };
  // The unit stands before the underscore, unlike in getBigStrEN's output, so the two do not
  // round-trip. An unknown unit multiplies by 1, and an unreadable number gives 0.
  const Case cases[] = {
      {"K_5", 5000},
      {"X_7", 7},
      {"0", 0},
      {"", 0},
      {"M_2", 2000000},
      {"B_1", 1000000000},
      {"T_3", 3000000000000LL},
      {"AA_1", 1000000000000000LL},
      {"BB_2", 2000000000000000000LL},
      {"K_1.5", 1500},
      {"K_abc", 0},
      {"42", 42},
  };
  for (const auto& c : cases) EXPECT_EQ(GameTool::parseBigStr(c.text), c.value) << c.text;
}

TEST(GameToolTest, QualityColours) {
  const char* colours[] = {"#ffffff", "#9fe192", "#929fe1", "#e292a3", "#ffb475"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GameTool::GetQuColor(i), colours[i]);
}

TEST(GameToolTest, ScreenShape) {
  GameTool::setScreenSize(1080, 2340);
  EXPECT_NEAR(GameTool::viewScale, 750.0 / 1080, 1e-6);
  EXPECT_TRUE(GameTool::isLongSceen());
  GameTool::setScreenSize(750, 1334);
  EXPECT_FLOAT_EQ(GameTool::viewScale, 1);
  EXPECT_FALSE(GameTool::isLongSceen());
  // Height divided by width decides, and a ratio of exactly 2 already counts as long; 1334 / 750
  // is about 1.78 and does not.
  GameTool::setScreenSize(500, 1000);  // exactly 2
  EXPECT_TRUE(GameTool::isLongSceen());
  GameTool::setScreenSize(0, 0);  // ignored
  EXPECT_EQ(GameTool::screenWidth(), 500);
  GameTool::setScreenSize(GameTool::width, GameTool::height);
}

TEST(GameToolTest, AdsAreSkippedOnlyInDebugOrWithTheSecondSwitch) {
  GameManager::ResetForTests();
  EXPECT_FALSE(GameTool::isEidtor());
  EXPECT_FALSE(GameTool::isTiaoGK());
  GameManager::isDebug = true;
  EXPECT_TRUE(GameTool::isTiaoGK());
  // Switched off again so that the next check proves the second switch works alone.
  GameManager::isDebug = false;
  GameManager::isWXInit = true;
  EXPECT_TRUE(GameTool::isTiaoGK());
  GameManager::ResetForTests();
}

}  // namespace
