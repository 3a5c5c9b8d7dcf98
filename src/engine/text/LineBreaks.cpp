/*
 * Grades each gap between two characters as a place to start a new line. The constructor opens two
 * ICU iterators, one for line breaks and one for words. Find records the word edges first, then
 * walks the allowed line breaks and grades each by the character before it, the word edges and the
 * number rule; kept words come last, since they only lower a grade. The iterators hold their text
 * and position as shared state, so one object must not serve two threads at once.
 */
#include "engine/text/LineBreaks.h"

#include <spdlog/spdlog.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "engine/text/Utf8.h"

namespace {

bool IsDigit(uint32_t cp) { return u_isdigit(static_cast<UChar32>(cp)); }

// A letter or ideograph that can be the unit of a number just before it (10钻石, 5km).
bool IsUnitStart(uint32_t cp) { return u_isalpha(static_cast<UChar32>(cp)); }

bool IsMagnitude(uint32_t cp) { return cp == U'千' || cp == U'万' || cp == U'亿'; }

bool IsPause(uint32_t cp) {
  return u_ispunct(static_cast<UChar32>(cp)) || u_isUWhiteSpace(static_cast<UChar32>(cp));
}

}  // namespace

struct LineBreaker::Iterators {
  std::unique_ptr<icu::BreakIterator> lines;
  std::unique_ptr<icu::BreakIterator> words;
};

LineBreaker::LineBreaker() : icu_(std::make_unique<Iterators>()) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale chinese("zh");
  icu_->lines.reset(icu::BreakIterator::createLineInstance(chinese, status));
  if (U_FAILURE(status)) icu_->lines.reset();
  // ICU calls return at once when handed a failed status, so without this reset a failure above
  // would cost the word iterator too.
  status = U_ZERO_ERROR;
  icu_->words.reset(icu::BreakIterator::createWordInstance(chinese, status));
  if (U_FAILURE(status)) icu_->words.reset();
  if (!icu_->lines || !icu_->words)
    spdlog::error("text: line-break rules not available (ICU data missing)");
}

LineBreaker::~LineBreaker() = default;

std::vector<LineBreak> LineBreaker::Find(const std::vector<uint32_t>& cps) {
  std::vector<LineBreak> out(cps.size(), LineBreak::None);
  if (cps.size() < 2) return out;
  // ICU counts in UTF-16 units; remember which code point each unit offset starts.
  icu::UnicodeString text;
  std::vector<int> unitToIndex;
  for (size_t i = 0; i < cps.size(); ++i) {
    int before = text.length();
    text.append(static_cast<UChar32>(cps[i]));
    // The second unit of a surrogate pair stays -1: an emoji followed by a letter gives 0, -1, 1,
    // so unit 2 maps to index 1.
    unitToIndex.resize(static_cast<size_t>(text.length()), -1);
    unitToIndex[static_cast<size_t>(before)] = static_cast<int>(i);
  }
  auto index = [&](int32_t unit) {
    return unit > 0 && unit < static_cast<int32_t>(unitToIndex.size())
               ? unitToIndex[static_cast<size_t>(unit)]
               : -1;
  };
  if (!icu_->lines || !icu_->words) {
    // Without ICU's data: any place between two characters will do.
    for (size_t i = 1; i < cps.size(); ++i) out[i] = LineBreak::Fallback;
    return out;
  }
  std::vector<bool> wordEdge(cps.size(), false);
  icu_->words->setText(text);
  for (int32_t p = icu_->words->first(); p != icu::BreakIterator::DONE; p = icu_->words->next()) {
    if (int i = index(p); i > 0) wordEdge[static_cast<size_t>(i)] = true;
  }
  icu_->lines->setText(text);
  for (int32_t p = icu_->lines->first(); p != icu::BreakIterator::DONE; p = icu_->lines->next()) {
    int i = index(p);
    if (i <= 0) continue;
    auto k = static_cast<size_t>(i);
    // 10钻石, and 14.4万金币: a large-number word (万, 亿) belongs to the number before it.
    const bool afterNumber =
        IsDigit(cps[k - 1]) || (IsMagnitude(cps[k - 1]) && k >= 2 && IsDigit(cps[k - 2]));
    // In 14.4万金币 the gap before 金 has 万 and then 4 behind it, so it is held to Fallback even at a
    // word edge.
    bool numberAndUnit = afterNumber && IsUnitStart(cps[k]);
    // Gaps the line iterator does not stop at keep None, even where a word ends.
    out[k] = IsPause(cps[k - 1])             ? LineBreak::Pause
             : wordEdge[k] && !numberAndUnit ? LineBreak::Good
                                             : LineBreak::Fallback;
  }
  DemoteKeptWords(cps, out);
  return out;
}
