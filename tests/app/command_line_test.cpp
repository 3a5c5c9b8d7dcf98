// The command line and the order in which settings override each other.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "StartupFixture.h"

using namespace startup_test;

namespace {
// Turns a test's list of options into an argv, with a program name in front as argv[0], and
// returns what ParseCommandLine made of it: either options to start with, or exit with a code and
// a text. Later tests pass such options to LoadAppSettings, which merges them with the settings
// file and the environment. The vector is taken by value, so the insert changes only this copy. It
// has no closing null pointer as main's argv has; the count alone marks the end.
CommandLineResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "petnest");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}
}  // namespace

TEST(CommandLineTest, ReadsEveryOption) {
  auto r = Parse({"--platform", "Douyin", "--data-dir", "/tmp/x", "--server", "http://s/",
                  "--asset-server", "http://a/", "--debug", "--headless", "--seconds", "2.5",
                  "--fast", "--screenshot", "out.png", "--window", "540x960"});
  ASSERT_FALSE(r.exit) << r.output;
  const LaunchOptions& o = r.options;
  // value_or makes an option that was not picked up fail as a plain mismatch instead of reading an
  // empty optional.
  EXPECT_EQ(o.platform.value_or(""), "Douyin");
  EXPECT_EQ(o.dataDir.value_or(""), "/tmp/x");
  EXPECT_EQ(o.server.value_or(""), "http://s/");
  EXPECT_EQ(o.assetServer.value_or(""), "http://a/");
  EXPECT_TRUE(o.debug);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fast);
  EXPECT_DOUBLE_EQ(o.seconds.value_or(0), 2.5);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.windowWidth, 540);
  EXPECT_EQ(o.windowHeight, 960);
}

TEST(CommandLineTest, DefaultsToAPortraitWindow) {
  auto r = Parse({});
  ASSERT_FALSE(r.exit);
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.windowWidth, 450);
  EXPECT_EQ(r.options.windowHeight, 800);
  EXPECT_FALSE(r.options.seconds);
  // Unset is different from empty: with no platform here, LoadAppSettings keeps the one from the
  // file or the environment.
  EXPECT_FALSE(r.options.platform);
}

TEST(CommandLineTest, RefusesBadInputWithAMessage) {
  // The rows cover several kinds of mistake: values that do not parse, values out of range,
  // options that need a partner (--fast or --step-timeout alone), and pairs that exclude each
  // other (--script with --seconds). "nan" needs its own row because it compares false with both
  // ends of a range, so a simple below-or-above check would let it through. The long seed is
  // larger than 64 bits can hold.
  const std::vector<std::vector<const char*>> bad = {{"--platform", "iOS"},
                                                     {"--seconds", "0"},
                                                     {"--seconds", "-3"},
                                                     {"--seconds", "soon"},
                                                     {"--fast"},
                                                     {"--window", "450"},
                                                     {"--window", "0x800"},
                                                     {"--window", "450x800x2"},
                                                     {"--window", "x800"},
                                                     {"--no-such-option"},
                                                     {"--seconds", "nan"},
                                                     {"--seconds", "inf"},
                                                     {"--seconds", "1e308"},
                                                     {"--seconds", "1e8"},
                                                     {"--seconds", "-1"},
                                                     {"--seconds", "31536001"},
                                                     {"--data-dir", ""},
                                                     {"--state", ""},
                                                     {"--script", ""},
                                                     {"--clock", "-5"},
                                                     {"--clock", "nan"},
                                                     {"--clock", "1e20"},
                                                     {"--seed", "-1"},
                                                     {"--seed", "1.5"},
                                                     {"--seed", "99999999999999999999"},
                                                     {"--script", "a.txt", "--seconds", "5"},
                                                     {"--script", "a.txt", "--step-timeout", "0"},
                                                     {"--script", "a.txt", "--step-timeout", "inf"},
                                                     {"--script", "a.txt", "--step-timeout", "x"},
                                                     {"--step-timeout", "5"},
                                                     {"--record", ""},
                                                     {"--record", "r.txt", "--headless"},
                                                     {"--record", "r.txt", "--script", "a.txt"},
                                                     {"--yes"},
                                                     {"--export-save", ""},
                                                     {"--export-save", "a", "--import-save", "b"},
                                                     {"--simulate", "0"},
                                                     {"--simulate", "400"},
                                                     {"--simulate-out", "x"},
                                                     {"--simulate", "3", "--export-save", "a"},
                                                     {"--server", "javascript:alert(1)"},
                                                     {"--server", "ftp://files/"},
                                                     {"--server", "http://"},
                                                     {"--server", "http://a b/"},
                                                     {"--asset-server", "file:///etc/"}};
  for (const auto& args : bad) {
    auto r = Parse(args);
    EXPECT_TRUE(r.exit) << args[0];
    // exit is also true for --help and --version, so the code tells them apart: 2 for bad input, 0
    // for those.
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_FALSE(r.output.empty()) << args[0];
    // Short and readable: the first line names the option, and no bound runs to hundreds of
    // digits.
    const std::string first = r.output.substr(0, r.output.find('\n'));
    EXPECT_LT(first.size(), 120u) << first;
    EXPECT_EQ(first.find("0000000000000000000000"), std::string::npos) << first;
    // rfind with position 0 can match only at the very start, so this asks that the message begin
    // with the option's name. It is asked only of an option with one value, such as {"--window",
    // "450"}; lone flags and combinations have another size and are skipped.
    if (std::string(args[0]) != "--no-such-option" && args.size() == 2) {
      EXPECT_EQ(first.rfind(args[0], 0), 0u) << first;
    }
  }
}

TEST(CommandLineTest, SecondsUpToAYear) {
  // 31536000 is 365 × 24 × 3600 and is still accepted, while 31536001 is refused in the test
  // above. 0.001 shows that fractions of a second count.
  for (const char* ok : {"0.001", "600", "31536000"}) {
    auto r = Parse({"--headless", "--seconds", ok});
    ASSERT_FALSE(r.exit) << ok << ": " << r.output;
    EXPECT_GT(r.options.seconds.value_or(0), 0) << ok;
  }
}

TEST(CommandLineTest, AScriptPlaysHeadlessAndFastUnlessAWindowIsAsked) {
  // This seed is 2^64 − 1, the largest an unsigned 64-bit number holds, so it must not pass
  // through a signed or floating-point type on the way.
  auto r = Parse({"--script", "play.txt", "--clock", "1750000000", "--seed", "18446744073709551615",
                  "--state", "s.json"});
  ASSERT_FALSE(r.exit) << r.output;
  EXPECT_EQ(r.options.script, "play.txt");
  EXPECT_DOUBLE_EQ(r.options.clockStart.value_or(0), 1750000000);
  EXPECT_EQ(r.options.seed.value_or(0), 18446744073709551615u);
  EXPECT_EQ(r.options.stateFile, "s.json");
  // Headless() and Fast() are worked out from the options together: neither flag was given here,
  // and --script alone turns both on. Adding --window below turns both off again.
  EXPECT_TRUE(r.options.Headless());
  EXPECT_TRUE(r.options.Fast());

  auto windowed = Parse({"--script", "play.txt", "--window", "450x800"});
  ASSERT_FALSE(windowed.exit) << windowed.output;
  EXPECT_FALSE(windowed.options.Headless());
  EXPECT_FALSE(windowed.options.Fast());

  auto plain = Parse({"--headless", "--seconds", "600", "--state", "s.json"});
  ASSERT_FALSE(plain.exit) << plain.output;
  EXPECT_TRUE(plain.options.Headless());
  EXPECT_FALSE(plain.options.Fast()) << "without a script, pacing stays as asked";
  EXPECT_FALSE(plain.options.clockStart);
  EXPECT_FALSE(plain.options.seed);

  auto patient = Parse({"--script", "play.txt", "--step-timeout", "12.5"});
  ASSERT_FALSE(patient.exit) << patient.output;
  EXPECT_DOUBLE_EQ(patient.options.stepTimeout.value_or(0), 12.5);
  auto recorded = Parse({"--record", "bug.txt"});
  ASSERT_FALSE(recorded.exit) << recorded.output;
  EXPECT_EQ(recorded.options.record, "bug.txt");
  EXPECT_FALSE(recorded.options.Headless()) << "a recording is of a player in a window";
}

TEST(CommandLineTest, HelpAndVersionExitCleanly) {
  auto help = Parse({"--help"});
  EXPECT_TRUE(help.exit);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  auto version = Parse({"--version"});
  EXPECT_TRUE(version.exit);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.output.find("petnest"), std::string::npos);
}

TEST(CommandLineTest, WindowSizes) {
  // Either case of the x is accepted. 16384 is the largest width allowed, so 16385 fails by one; a
  // missing side, a minus sign, spaces and empty text fail too.
  const std::pair<const char*, bool> cases[] = {
      {"450x800", true}, {"1080X1920", true}, {"16384x1", true},  {"16385x10", false},
      {"450x", false},   {"-1x5", false},     {"45 x 80", false}, {"", false}};
  for (auto [text, ok] : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(ParseWindowSize(text, &w, &h), ok) << text;
  }
}

class SettingsOrderTest : public ::testing::Test {
 protected:
  // Environment variables belong to the whole process and would leak into later tests. TearDown
  // also runs when an ASSERT has ended the test early.
  void TearDown() override {
    unsetenv("PETNEST_SERVER_URL");
    unsetenv("PETNEST_PLATFORM_TYPE");
    unsetenv("PETNEST_ASSET_SERVER_URL");
  }
};

TEST_F(SettingsOrderTest, FileThenEnvironmentThenCommandLine) {
  // Each key is settled by a different layer. server_url is set here and on the command line,
  // which wins; asset_server_url is set only here and beats the file; platform_type is set in
  // neither, so the file's value stays. The last argument, 1, replaces a value already in the
  // environment.
  setenv("PETNEST_SERVER_URL", "http://env/", 1);
  setenv("PETNEST_ASSET_SERVER_URL", "http://env-assets/", 1);
  LaunchOptions options;
  options.server = "http://cli/";
  options.debug = true;
  std::string error;
  ASSERT_TRUE(LoadAppSettings(kAssets, options, &error)) << error;
  EXPECT_EQ(Settings::Instance().Get("server_url"), "http://cli/");
  EXPECT_EQ(Settings::Instance().Get("asset_server_url"), "http://env-assets/");
  EXPECT_EQ(Settings::Instance().Get("platform_type"), "Taptap");  // the file's value
  // The merged values must reach GameManager's static fields as well as Settings.
  EXPECT_EQ(GameManager::dadianurl, "http://cli/");
  EXPECT_EQ(GameManager::down_aburl, "http://env-assets/");
  EXPECT_TRUE(GameManager::isDebug);
}

TEST_F(SettingsOrderTest, UnknownPlatformIsAnError) {
  // The command line refuses an unknown platform while parsing, so the environment is used to
  // bring one as far as LoadAppSettings.
  setenv("PETNEST_PLATFORM_TYPE", "Switch", 1);
  std::string error;
  EXPECT_FALSE(LoadAppSettings(kAssets, LaunchOptions{}, &error));
  EXPECT_NE(error.find("Switch"), std::string::npos) << error;
}
