/*
 * Turns key presses and typed text into actions on a level's labels. UseAnswerKey classifies the
 * key with AnswerKey::Of, looks a label up with FindLabel and calls the level's matching action.
 * UseTypedText does the same for composed characters, which TypedCharacters picks out by their
 * UTF-8 length. Both Use functions return whether the level took the input.
 */
#include "minigames/puzzles/answer/AnswerKeys.h"

#include <SDL_keycode.h>

#include <cctype>

#include "engine/ui/Button.h"

namespace {
// The length of the UTF-8 character that starts with `lead`.
size_t CharacterLength(unsigned char lead) {
  // The high bits of the first byte give the length: 0xe4 >> 4 is 0xe, so 3 bytes.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;  // a stray continuation byte counts alone
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

AnswerKey AnswerKey::Of(int sdlKey) {
  using K = Kind;
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
    return {K::Label, std::string(1, static_cast<char>(sdlKey))};
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
    return {K::Label, std::string(1, static_cast<char>(sdlKey))};
  // Tested apart from the range below because SDL places the pad's 0 after its 9.
  if (sdlKey == SDLK_KP_0) return {K::Label, "0"};
  if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
    return {K::Label, std::to_string(sdlKey - SDLK_KP_1 + 1)};
  switch (sdlKey) {
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
      return {K::Erase, ""};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {K::Submit, ""};
    case SDLK_LEFT:
      return {K::Previous, ""};
    case SDLK_RIGHT:
      return {K::Next, ""};
    default:
      return {};
  }
}

bool UseAnswerKey(int sdlKey, const std::vector<std::string>& labels, const AnswerActions& act) {
  const AnswerKey key = AnswerKey::Of(sdlKey);
  const std::function<void()>* action = nullptr;
  switch (key.kind) {
    case AnswerKey::Kind::Label:
      // An unknown label is passed on as -1, so the callback must turn that down itself.
      return act.label && act.label(FindLabel(labels, key.label));
    case AnswerKey::Kind::Erase:
      action = &act.erase;
      break;
    case AnswerKey::Kind::Submit:
      action = &act.submit;
      break;
    case AnswerKey::Kind::Previous:
      action = &act.previous;
      break;
    case AnswerKey::Kind::Next:
      action = &act.next;
      break;
    case AnswerKey::Kind::None:
      return false;
  }
  if (!action || !*action) return false;
  (*action)();
  return true;
}

bool UseTypedText(const std::string& text, const std::vector<std::string>& labels,
                  const std::function<bool(int)>& label) {
  bool used = false;
  // The |= does not short-circuit, so later characters are still used after a hit.
  for (const std::string& c : TypedCharacters(text)) used |= label(FindLabel(labels, c));
  return used;
}

bool TapKey(const std::vector<Button*>& keys, int j) {
  if (j < 0 || j >= static_cast<int>(keys.size())) return false;
  keys[static_cast<size_t>(j)]->Click();
  return true;
}

int FindLabel(const std::vector<std::string>& labels, const std::string& label) {
  if (label.empty()) return -1;
  const std::string wanted = Lower(label);
  for (size_t i = 0; i < labels.size(); ++i)
    if (Lower(labels[i]) == wanted) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> TypedCharacters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharacterLength(static_cast<unsigned char>(text[i]));
    // Single bytes are dropped: a digit has already come as a key press and would count twice.
    if (n > 1) out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string DropLastCharacter(const std::string& text) {
  size_t end = text.size();
  if (end == 0) return text;
  // Steps back over continuation bytes (10xxxxxx): for "a" plus a 3-byte character, end goes from
  // 3 to 1 and "a" is left.
  --end;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  return text.substr(0, end);
}
