#include <gtest/gtest.h>

#include <string>

#include "core/settings/Settings.h"
#include "save/AESTool.h"

namespace {

constexpr const char* kKey = "abcdefgh12345678";

TEST(AESToolTest, MatchesAesCbcUnderTheKeyPaddedWithSpacesAndTheKeyAsVector) {
  // Reference values from `openssl enc -aes-256-cbc` with key "abcdefgh12345678" + 16 spaces
  // and vector "abcdefgh12345678".
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(std::string(R"({"gold":100})"), kKey),
            "cjRnNMCxe4zcj/QtLwlhWg==");
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(std::string("宠物小窝"), kKey),
            "c7A9vV/Nz27clYBBoLotFg==");
  EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(std::string("c7A9vV/Nz27clYBBoLotFg=="), kKey),
            "宠物小窝");
}

// A key from the settings or the environment can be any text. Its bytes are its first 32
// characters padded with spaces, as UTF-8, cut to 32 bytes; the vector its first 16 characters
// padded the same way, cut to 16 bytes. Reference lines from `openssl enc -aes-256-cbc` with
// those bytes.
TEST(AESToolTest, ANonAsciiKeyIsTakenByCharactersAndTheVectorFromItsFirstSixteen) {
  const struct {
    const char* key;
    const char* plain;
    const char* line;
  } cases[] = {
      // 6 characters, 18 bytes: key = the 18 bytes + 14 spaces; vector = its first 16 bytes.
      {"宠物小窝钥匙", R"({"gold":100})", "5VKCyqTQM2Rg6qCxV4CSqA=="},
      {"宠物小窝钥匙", "宠物小窝", "tad+Qrn4RqGSgNG1d8oJag=="},
      // 7 characters, 12 bytes: vector = the 12 bytes + 4 spaces.
      {"ключ-äb", R"({"gold":100})", "CHhG/FJRaV4TmX4qTsAZwQ=="},
      {"ключ-äb", "宠物小窝", "6bUfXx1yaqS7PwDVe0Q6+g=="},
      // 20 characters: the vector is the first 16 only, the key carries the rest.
      {"abcdefghijklmnop宠物qr", R"({"gold":100})", "yYiFykYwrZiKjGjH443Y8w=="},
      {"abcdefghijklmnop宠物qr", "宠物小窝", "hfhFMCjByJZcuwjSJc6dwQ=="},
  };
  const std::string saved = Settings::Instance().Get("save_key");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.plain);
    EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(std::string(c.plain), c.key), c.line);
    EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(std::string(c.line), c.key), c.plain);
    Settings::Instance().Set("save_key", c.key);
    EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(std::string(c.plain)), c.line);
  }
  Settings::Instance().Set("save_key", saved);
}

TEST(AESToolTest, RoundTripsTextsOfEveryLengthAroundTheBlockSize) {
  struct Case {
    std::string text;
    size_t base64Length;
  };
  const Case cases[] = {
      {"a", 24},
      {std::string(15, 'x'), 24},
      {std::string(16, 'x'), 44},
      {std::string(17, 'x'), 44},
      {std::string(32, 'x'), 64},
      {"宠物小窝：金币不足，钻石不足", 64},  // 14 characters, 42 bytes of UTF-8
      {std::string("nul\0inside", 10), 24},
  };
  for (const auto& c : cases) {
    auto line = AESTool::RST_AesEncrypt_Base64(c.text, kKey);
    ASSERT_TRUE(line) << c.text;
    EXPECT_EQ(line->size(), c.base64Length) << c.text;
    EXPECT_EQ(line->find('\n'), std::string::npos);
    EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(*line, kKey), c.text);
  }
}

TEST(AESToolTest, SameTextGivesTheSameLineAndAnotherKeyCannotReadIt) {
  const std::string text = R"({"base_key":"{}"})";
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(text, kKey), AESTool::RST_AesEncrypt_Base64(text, kKey));
  auto line = AESTool::RST_AesEncrypt_Base64(text, kKey);
  auto other = AESTool::RST_AesDecrypt_Base64(*line, "zzzzzzzz99999999");
  EXPECT_NE(other, text);
}

TEST(AESToolTest, NullEmptyAndKeylessGiveNull) {
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(std::nullopt, kKey), std::nullopt);
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(std::string(), kKey), std::nullopt);
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(std::string("x"), ""), std::nullopt);
  EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(std::nullopt, kKey), std::nullopt);
  EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(std::string(), kKey), std::nullopt);
  EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(std::string("cjRnNMCxe4zcj/QtLwlhWg=="), ""),
            std::nullopt);
}

TEST(AESToolTest, TheKeyIsTheSaveKeySetting) {
  const std::string saved = Settings::Instance().Get("save_key");
  Settings::Instance().Set("save_key", kKey);
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(std::string(R"({"gold":100})")),
            "cjRnNMCxe4zcj/QtLwlhWg==");
  Settings::Instance().Set("save_key", "");
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(std::string("x")), std::nullopt);
  Settings::Instance().Set("save_key", saved);
}

TEST(AESToolTest, MalformedCiphertextGivesNoText) {
  const std::string good = "cjRnNMCxe4zcj/QtLwlhWg==";
  const std::string cases[] = {
      "=",
      "A",
      good.substr(0, 23),                            // cut short
      good.substr(0, 22),                            // padding dropped
      good + "\n",                                   // a line break
      "cjRnNMCx e4zcj/QtLwlhWg=",                    // a space
      "cjRnNMCxe4zcj/QtLwlhW===",                    // three padding characters
      "cjRn=MCxe4zcj/QtLwlhWg==",                    // padding inside
      "cjRnNMCxe4zcj/QtLwlhWh==",                    // bits set under the padding
      AESTool::Base64Encode("fifteen bytes!!"),      // not a whole block
      AESTool::Base64Encode(std::string(16, '\0')),  // a block whose padding check fails
      "****************",
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(c, kKey), std::nullopt) << c;
  }
}

TEST(AESToolTest, Base64IsStandardAndStrict) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"\xff\xfe", "//4="},
                        {"\xfb\xef", "++8="}};
  for (const auto& c : cases) {
    EXPECT_EQ(AESTool::Base64Encode(c.bytes), c.text);
    EXPECT_EQ(AESTool::Base64Decode(c.text), c.bytes) << c.text;
  }
  EXPECT_EQ(AESTool::Base64Decode("Zh=="), std::nullopt);
  EXPECT_EQ(AESTool::Base64Decode("Zg="), std::nullopt);
  EXPECT_EQ(AESTool::Base64Decode("Zg-_"), std::nullopt);
}

}  // namespace
