#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// How good a place before a character is for starting a new line.
enum class LineBreak : uint8_t {
  None,      // never here (before closing punctuation, after opening, inside a number…)
  Fallback,  // allowed, but it splits a word or a number from its unit
  Good,      // between two words
  Pause,     // after punctuation or a space: where a reader pauses anyway
};

// Finds where a text may wrap, by Unicode's line-break rules (ICU) and, for Chinese, ICU's
// dictionary of words: between 普通 and 窝 is good, inside 钻石 only a fallback, and before
// "？" never; after "，" is best. A number keeps to the word that follows it (10钻石 wraps
// as one).
class LineBreaker {
 public:
  LineBreaker();
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // One entry per code point: the break before it (the first is always None).
  std::vector<LineBreak> Find(const std::vector<uint32_t>& codePoints);
  // Words the dictionary does not know (the game's own: 普通窝, 旅行券, pet names): a break
  // inside one is only a fallback.
  void KeepWords(const std::vector<std::string>& words);

 private:
  // A break inside one of the kept words becomes a fallback.
  void DemoteKeptWords(const std::vector<uint32_t>& codePoints, std::vector<LineBreak>& out) const;

  struct Iterators;  // ICU's, kept out of this header
  std::unique_ptr<Iterators> icu_;
  std::vector<std::vector<uint32_t>> words_;
};
