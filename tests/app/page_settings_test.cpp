// The settings a browser page takes from its address: checked one by one as the command line
// checks them; a bad one is refused with a line for the player and the rest still count.
#include <gtest/gtest.h>

#include "app/PageSettings.h"

TEST(PageSettingsTest, TakesTheSettingsThePageMayGive) {
  const PageSettings page =
      ReadPageSettings({"platform=WXMini", "server=https://game.test/",
                        "asset-server=http://cdn.test/", "debug", "clock=1750000000", "seed=7"});
  EXPECT_TRUE(page.refused.empty());
  EXPECT_EQ(page.options.platform.value_or(""), "WXMini");
  EXPECT_EQ(page.options.server.value_or(""), "https://game.test/");
  EXPECT_EQ(page.options.assetServer.value_or(""), "http://cdn.test/");
  EXPECT_TRUE(page.options.debug);
  EXPECT_EQ(page.options.clockStart.value_or(0), 1750000000);
  EXPECT_EQ(page.options.seed.value_or(0), 7u);
}

TEST(PageSettingsTest, RefusesBadParametersAndKeepsTheDefaults) {
  struct Case {
    const char* parameter;
    const char* why;  // part of the refusal line
  };
  const Case cases[] = {
      {"platform=Foo", "--platform"},
      {"server=javascript:alert(1)", "--server"},
      {"asset-server=file:///etc/", "--asset-server"},
      {"seed=-1", "--seed"},
      {"data-dir=/tmp", "not a page setting"},
      {"script=x.txt", "not a page setting"},
      {"debug=yes", "a switch takes no value"},
      {"=1", "not a page setting"},
  };
  for (const auto& c : cases) {
    const PageSettings page = ReadPageSettings({c.parameter, "platform=PC"});
    ASSERT_EQ(page.refused.size(), 1u) << c.parameter;
    EXPECT_NE(page.refused[0].find(c.parameter), std::string::npos) << page.refused[0];
    EXPECT_NE(page.refused[0].find(c.why), std::string::npos) << page.refused[0];
    EXPECT_NE(page.refused[0].find("已使用默认设置"), std::string::npos) << page.refused[0];
    EXPECT_EQ(page.options.platform.value_or(""), "PC") << c.parameter;  // the good one counts
    EXPECT_FALSE(page.options.server) << c.parameter;
    EXPECT_FALSE(page.options.assetServer) << c.parameter;
  }
}

TEST(PageSettingsTest, ARepeatedParameterCountsOnceWithItsLastValue) {
  const PageSettings page = ReadPageSettings({"platform=WXMini", "platform=Douyin"});
  EXPECT_TRUE(page.refused.empty());
  EXPECT_EQ(page.options.platform.value_or(""), "Douyin");
}
