#pragma once

#include <functional>
#include <string>
#include <vector>

// The keyboard on the answer levels: what a key press means, and which of a level's labels a
// key or typed text names. Digits and letters arrive as key presses; characters an input
// method composes (the Chinese keys) arrive as typed text. A desktop window sends a digit both
// ways, so typed text only counts for characters no key press names.
struct AnswerKey {
  enum class Kind { None, Label, Erase, Submit, Previous, Next };
  Kind kind = Kind::None;
  std::string label;  // for Label: "7" or "a"

  // Digits of the main row and the number pad, letters, Backspace / Delete, Return / the pad's
  // Enter, and the left and right arrows.
  static AnswerKey Of(int sdlKey);
};

class Button;

// What a level does with each kind of key; a kind it has no action for is not used.
struct AnswerActions {
  std::function<bool(int)> label;  // the index of the label named; false: no such key
  std::function<void()> erase, submit, previous, next;
};
// Uses a key press on a level with these key labels; true when the level used it.
bool UseAnswerKey(int sdlKey, const std::vector<std::string>& labels, const AnswerActions& act);
// Uses typed text, character by character, on the labels; true when any was used.
bool UseTypedText(const std::string& text, const std::vector<std::string>& labels,
                  const std::function<bool(int)>& label);
// Taps key `j` of `keys` as a finger would (not while the dialog opens); false when there is
// no such key.
bool TapKey(const std::vector<Button*>& keys, int j);

// The index of `label` among `labels` (letters in either case), or -1.
int FindLabel(const std::vector<std::string>& labels, const std::string& label);

// The characters of typed text that no key press names (everything beyond ASCII), one each.
std::vector<std::string> TypedCharacters(const std::string& text);

// `text` without its last character (UTF-8).
std::string DropLastCharacter(const std::string& text);
