// The browser build's line breaker: no ICU there (its data would double the download), so
// the breaks come from a few rules of punctuation and script instead of a dictionary. Closing
// punctuation still never starts a line, a Latin word or a number stays whole, a number keeps
// its unit, and the game's own words (KeepWords) break only as a last resort.
#include <string_view>

#include "engine/text/LineBreaks.h"

namespace {

bool Among(uint32_t cp, std::u32string_view set) {
  return set.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

// Never at the start of a line.
bool IsClosing(uint32_t cp) { return Among(cp, U"，。！？、；：,.!?;:)]}）》」』】〉”’…%～·"); }

// Never at the end of a line.
bool IsOpening(uint32_t cp) { return Among(cp, U"([{（《「『【〈“‘"); }

bool IsSpace(uint32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

bool IsDigit(uint32_t cp) { return cp >= U'0' && cp <= U'9'; }

bool IsLatin(uint32_t cp) {
  return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || IsDigit(cp) || cp == U'.' ||
         cp == U'_' || cp == U'-';
}

bool IsIdeograph(uint32_t cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool IsMagnitude(uint32_t cp) { return cp == U'千' || cp == U'万' || cp == U'亿'; }

}  // namespace

struct LineBreaker::Iterators {};

LineBreaker::LineBreaker() = default;
LineBreaker::~LineBreaker() = default;

std::vector<LineBreak> LineBreaker::Find(const std::vector<uint32_t>& cps) {
  std::vector<LineBreak> out(cps.size(), LineBreak::None);
  for (size_t k = 1; k < cps.size(); ++k) {
    const uint32_t before = cps[k - 1], at = cps[k];
    if (IsClosing(at) || IsOpening(before) || IsSpace(at)) continue;
    if (IsSpace(before) || IsClosing(before)) {
      out[k] = LineBreak::Pause;
      continue;
    }
    if (IsLatin(before) && IsLatin(at)) continue;
    const bool afterNumber =
        IsDigit(before) || (IsMagnitude(before) && k >= 2 && IsDigit(cps[k - 2]));
    if (afterNumber && (IsIdeograph(at) || IsLatin(at))) {
      out[k] = LineBreak::Fallback;
      continue;
    }
    out[k] = LineBreak::Good;
  }
  DemoteKeptWords(cps, out);
  return out;
}
