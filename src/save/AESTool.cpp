/*
 * Encrypts save text into Base64 and reverses it, with OpenSSL doing the cipher work. Encrypting
 * runs Crypt and then Base64Encode; decrypting runs Base64Decode, a block-length check and then
 * Crypt. Both directions derive key and vector from the same key text, so neither is stored with
 * the result. Failures come back as nullopt without a reason, and no state is kept between calls.
 */
#include "save/AESTool.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "core/settings/Settings.h"

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The first `count` characters (UTF-8 code points) of `text`, padded with spaces to `count`
// characters, then cut to `count` bytes.
template <size_t N>
std::array<unsigned char, N> PaddedBytes(std::string_view text, size_t count) {
  // Counting is by character but the cut is by byte. "abc" with a count of 16 gets 13 spaces. Ten
  // two-byte characters get 6 spaces, making 26 bytes, of which the first 16, eight characters,
  // are kept. Existing ciphertext depends on these exact bytes, so a change here makes it
  // unreadable.
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < text.size() && chars < count;) {
    size_t len = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte of a UTF-8 character tells its length; anything below 0xC0 is taken as a
    // single byte.
    if (lead >= 0xF0) {
      len = 4;
    } else if (lead >= 0xE0) {
      len = 3;
    } else if (lead >= 0xC0) {
      len = 2;
    }
    // substr stops at the end of the text, so a character cut off there is copied as far as it
    // goes.
    out.append(text.substr(i, len));
    i += len;
    ++chars;
  }
  out.append(count - chars, ' ');
  std::array<unsigned char, N> bytes{};
  for (size_t i = 0; i < N && i < out.size(); ++i) bytes[i] = static_cast<unsigned char>(out[i]);
  return bytes;
}

struct KeyMaterial {
  std::array<unsigned char, 32> key;
  std::array<unsigned char, 16> iv;
};

KeyMaterial Derive(std::string_view key) {
  return {PaddedBytes<32>(key, 32), PaddedBytes<16>(key, 16)};
}

std::optional<std::string> Crypt(std::string_view input, std::string_view keyText, bool encrypt) {
  const KeyMaterial km = Derive(keyText);
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, km.key.data(), km.iv.data(),
                        encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 32 become 48. One extra
  // block is therefore enough room.
  std::string out(input.size() + 16, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int final = 0;
  if (EVP_CipherUpdate(ctx.get(), dst, &written,
                       reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  // Writes the last block after what the update step produced. When decrypting, it also checks the
  // padding, which is where a wrong key or damaged data usually shows; padding can match by
  // chance, so success doesn't prove the text is right.
  if (EVP_CipherFinal_ex(ctx.get(), dst + written, &final) != 1) return std::nullopt;
  // Drops the spare room, leaving the bytes actually written.
  out.resize(static_cast<size_t>(written + final));
  return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet; the two must agree. "=" gives -1 like any foreign character, so padding
// has to be dealt with before calling.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string AESTool::Key() { return Settings::Instance().Get("save_key"); }

std::string AESTool::Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The casts to unsigned char matter: where char is signed, a byte from 0x80 up would extend
    // its sign over the neighbouring bytes.
    const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left, filled up with zero bits. The single byte "M" (0x4D) gives
    // sextets 19 and 16, so "TQ=="; "Ma" gives "TWE=".
    uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> AESTool::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t pad = 0;
  // At most two "=" count as padding. Any other, as in "A===" or in an earlier group, reaches
  // Sextet and is refused. Empty text has no groups and decodes to an empty string.
  if (!text.empty() && text.back() == '=')
    pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const size_t data = last ? 4 - pad : 4;
    uint32_t v = 0;
    for (size_t j = 0; j < 4; ++j) {
      int s = 0;
      if (j < data) {
        s = Sextet(text[i + j]);
        if (s < 0) return std::nullopt;
      }
      // Padding places shift in zeros, so v holds 24 bits whatever the group's length.
      v = v << 6 | static_cast<uint32_t>(s);
    }
    // Bits under the padding must be zero, so each byte string has exactly one encoding.
    if (pad == 1 && last && (v & 0xFF) != 0) return std::nullopt;
    // "TQ==" leaves 0x4D0000 and passes; "TR==" leaves 0x4D1000 and is refused, though both would
    // give the byte "M".
    if (pad == 2 && last && (v & 0xFFFF) != 0) return std::nullopt;
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    if (data > 2) out.push_back(static_cast<char>((v >> 8) & 0xFF));
    if (data > 3) out.push_back(static_cast<char>(v & 0xFF));
  }
  return out;
}

std::optional<std::string> AESTool::RST_AesEncrypt_Base64(const std::optional<std::string>& Data) {
  // The setting is read on each call, not cached here.
  return RST_AesEncrypt_Base64(Data, Key());
}

std::optional<std::string> AESTool::RST_AesEncrypt_Base64(const std::optional<std::string>& Data,
                                                          std::string_view key) {
  if (!Data || Data->empty() || key.empty()) return std::nullopt;
  auto cipher = Crypt(*Data, key, true);
  if (!cipher) return std::nullopt;
  return Base64Encode(*cipher);
}

std::optional<std::string> AESTool::RST_AesDecrypt_Base64(const std::optional<std::string>& Data) {
  return RST_AesDecrypt_Base64(Data, Key());
}

std::optional<std::string> AESTool::RST_AesDecrypt_Base64(const std::optional<std::string>& Data,
                                                          std::string_view key) {
  if (!Data || Data->empty() || key.empty()) return std::nullopt;
  auto cipher = Base64Decode(*Data);
  // CBC ciphertext comes in whole 16-byte blocks, so another length is refused before any cipher
  // work.
  if (!cipher || cipher->empty() || cipher->size() % 16 != 0) return std::nullopt;
  return Crypt(*cipher, key, false);
}
