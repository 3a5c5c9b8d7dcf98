/*
 * Compares text styles field by field and turns colour names or hex strings into colours.
 * ParseColor takes the name table unless the text starts with '#', in which case HexDigit checks
 * every digit before any are combined. It writes to the output only on success, so a caller can
 * preset a default.
 */
#include "engine/text/TextStyle.h"

#include <cctype>
#include <map>

bool TextStyle::operator==(const TextStyle& o) const {
  auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  // Floats are compared exactly, so even a tiny difference in line spacing makes styles unequal.
  return fontSize == o.fontSize && same(color, o.color) && align == o.align &&
         wrapWidth == o.wrapWidth && lineSpacing == o.lineSpacing && bold == o.bold &&
         richText == o.richText && same(outlineColor, o.outlineColor) &&
         outlineWidth == o.outlineWidth;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ParseColor(const std::string& text, Color* out) {
  static const std::map<std::string, Color> names = {
      {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},
      {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},
      {"blue", {0, 0, 255, 255}},      {"yellow", {255, 235, 4, 255}},
      {"orange", {255, 165, 0, 255}},  {"grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},  {"cyan", {0, 255, 255, 255}},
      {"magenta", {255, 0, 255, 255}}, {"purple", {128, 0, 128, 255}},
      {"brown", {165, 42, 42, 255}},   {"lime", {0, 255, 0, 255}},
  };
  if (text.empty()) return false;
  if (text[0] != '#') {
    std::string lower;
    // The cast matters because std::tolower is undefined for negative char values, which UTF-8
    // bytes can be.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = names.find(lower);
    if (it == names.end()) return false;
    *out = it->second;
    return true;
  }
  std::string hex = text.substr(1);
  for (char c : hex) {
    if (HexDigit(c) < 0) return false;
  }
  auto byte = [&](size_t i) {
    return static_cast<uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
  };
  if (hex.size() == 3) {
    // Times 17 doubles a digit: f becomes 255 and 8 becomes 136, so "#f80" reads as 255, 136, 0.
    auto nib = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 17); };
    *out = {nib(0), nib(1), nib(2), 255};
    return true;
  }
  if (hex.size() == 6 || hex.size() == 8) {
    *out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : uint8_t{255}};
    return true;
  }
  // Other lengths fail, including a lone "#", whose empty digit string passes the check above.
  return false;
}
