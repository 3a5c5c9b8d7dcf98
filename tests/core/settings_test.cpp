/*
 * Covers loading settings from a JSON file, overriding them from the environment and describing
 * them. Load reports failure through an empty result plus an error text, so the tests check both.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "core/settings/Settings.h"

namespace {

std::string WriteTemp(const std::string& text) {
  // Must be a writable array, since mkstemp replaces the X characters in place and creates the
  // file. The descriptor is closed because the text is written by name; the temporary stream
  // flushes and closes at the end of its statement. The caller removes the file.
  char name[] = "/tmp/petnest-settings-XXXXXX";
  const int fd = mkstemp(name);
  close(fd);
  std::ofstream(name) << text;
  return name;
}

TEST(SettingsTest, ShippedDefaultsLoadAndHoldAValidSaveKey) {
  std::string error;
  auto settings = Settings::Load(std::string(PETNEST_ASSETS_DIR) + "/settings.json", &error);
  ASSERT_TRUE(settings) << error;
  const std::string key = settings->Get("save_key");
  EXPECT_EQ(key.size(), 16u);
  for (char c : key) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << key;
  EXPECT_EQ(settings->Get("platform_type"), "Taptap");
  EXPECT_EQ(settings->Get("server_url"), "");
}

TEST(SettingsTest, BadFilesAreErrorsNamingTheProblem) {
  struct Case {
    const char* text;
    const char* mention;
  };
  // A number is not converted to text, and a misspelt key fails the load instead of leaving the
  // default quietly in force.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {R"({"save_key": 12})", "\"save_key\" must be a string"},
      {R"({"sav_key": "x"})", "unknown key \"sav_key\""},
  };
  for (const auto& c : cases) {
    const std::string path = WriteTemp(c.text);
    std::string error;
    EXPECT_FALSE(Settings::Load(path, &error));
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    std::remove(path.c_str());
  }
  std::string error;
  EXPECT_FALSE(Settings::Load("/nonexistent/settings.json", &error));
  EXPECT_NE(error.find("/nonexistent/settings.json"), std::string::npos);
}

TEST(SettingsTest, EnvironmentOverridesAndSecretsAreMaskedInDescriptions) {
  Settings settings;
  settings.Set("save_key", "abcdefgh12345678");
  const std::map<std::string, std::string> env = {{"PETNEST_SERVER_URL", "http://127.0.0.1:9/"},
                                                  {"PETNEST_DEBUG", "true"}};
  // The lookup is passed in, so the real environment plays no part. Null means "not set", and the
  // returned pointers stay valid because `env` outlives the call.
  settings.ApplyEnvironment([&](const char* name) -> const char* {
    auto found = env.find(name);
    return found == env.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(settings.Get("server_url"), "http://127.0.0.1:9/");
  EXPECT_TRUE(settings.GetBool("debug"));
  EXPECT_FALSE(settings.Set("no_such_key", "1"));
  // Looks for the full key in every line, not just the one for save_key, so a leak through another
  // entry would fail too.
  for (const auto& line : settings.Describe()) {
    EXPECT_EQ(line.find("abcdefgh12345678"), std::string::npos) << line;
  }
}

}  // namespace
