// The game's own words, which no dictionary knows: both line breakers keep them whole.
#include <algorithm>

#include "engine/text/LineBreaks.h"
#include "engine/text/Utf8.h"

// Words add up over calls. One of a single code point is dropped because it has no inside where a
// break could fall.
void LineBreaker::KeepWords(const std::vector<std::string>& words) {
  for (const auto& w : words) {
    std::vector<uint32_t> cps = DecodeUtf8(w);
    if (cps.size() > 1 && std::find(words_.begin(), words_.end(), cps) == words_.end())
      words_.push_back(std::move(cps));
  }
}

// For a three-character word found at index 2, entries 3 and 4 are lowered while 2 and 5, its
// edges, keep their grade. None stays None.
void LineBreaker::DemoteKeptWords(const std::vector<uint32_t>& cps,
                                  std::vector<LineBreak>& out) const {
  for (const auto& word : words_) {
    // Searching again from at + 1, not from the word's end, also finds occurrences that overlap.
    for (auto at = std::search(cps.begin(), cps.end(), word.begin(), word.end()); at != cps.end();
         at = std::search(at + 1, cps.end(), word.begin(), word.end())) {
      auto start = static_cast<size_t>(at - cps.begin());
      for (size_t k = start + 1; k < start + word.size(); ++k)
        if (out[k] >= LineBreak::Good) out[k] = LineBreak::Fallback;
    }
  }
}
