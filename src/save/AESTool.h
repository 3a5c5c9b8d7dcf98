#pragma once

#include <optional>
#include <string>
#include <string_view>

// Turns a save text into one Base64 line of AES-256-CBC ciphertext (PKCS#7 padding) and back.
// The key text is the build setting "save_key"; the key bytes are the text padded with spaces to
// 32 bytes, the vector its first 16 characters. Stateless and safe from any thread.
class AESTool {
 public:
  // Base64 ciphertext of `Data`; nullopt when `Data` is absent or empty, or the key is empty.
  static std::optional<std::string> RST_AesEncrypt_Base64(const std::optional<std::string>& Data);
  static std::optional<std::string> RST_AesEncrypt_Base64(const std::optional<std::string>& Data,
                                                          std::string_view key);

  // Plain text of the Base64 ciphertext `Data`; nullopt when `Data` is absent or empty, the key
  // is empty, `Data` is not strict Base64 (padded, no line breaks), or decryption or the padding
  // check fails.
  static std::optional<std::string> RST_AesDecrypt_Base64(const std::optional<std::string>& Data);
  static std::optional<std::string> RST_AesDecrypt_Base64(const std::optional<std::string>& Data,
                                                          std::string_view key);

  // The key text in force: the "save_key" setting.
  static std::string Key();

  // Standard Base64 with "=" padding and no line breaks, and its strict inverse (nullopt for any
  // character outside the alphabet, a length that is not a multiple of 4, misplaced padding or
  // non-zero bits under the padding).
  static std::string Base64Encode(std::string_view bytes);
  static std::optional<std::string> Base64Decode(std::string_view text);
};
