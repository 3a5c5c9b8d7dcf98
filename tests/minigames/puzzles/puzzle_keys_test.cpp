// The answer puzzles at a keyboard: digits (main row and number pad) type, characters an
// input method composes go into the cells, Backspace takes back, Enter submits, the arrows
// turn a carousel; keys reach the level only while its dialog is the one on top.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "PuzzleScene.h"
#include "engine/input/InputEvent.h"
#include "minigames/puzzles/answer/CarouselLevel.h"
#include "minigames/puzzles/answer/CellLevel.h"
#include "minigames/puzzles/answer/KeypadLevel.h"

namespace {

class PuzzleKeys : public ::testing::Test {
 public:
  PuzzleKeys() {
    // Keys and typed text reach the dialogs as the game's start-up wires them.
    puzzle.Driver().GetApp().SetKeyHandler([](const InputEvent& e) {
      if (e.type == InputEvent::Type::TextInput) BaseDialog::OnText(e.text);
      if (e.type == InputEvent::Type::KeyDown) BaseDialog::OnKey(e.key);
    });
  }
  // Plays steps: an SDL key name ("1", "Keypad 6", "Backspace", "Return", "Left") is pressed;
  // "=TEXT" is typed text; "1+" is a digit as a desktop window sends it, a key press followed
  // by the same typed text.
  void Press(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      if (step.front() == '=') {
        puzzle.Driver().TypeText(step.substr(1));
        continue;
      }
      const bool both = step.size() > 1 && step.back() == '+';
      const std::string name = both ? step.substr(0, step.size() - 1) : step;
      const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
      ASSERT_NE(key, SDLK_UNKNOWN) << name;
      puzzle.Driver().Key(key);
      if (both) puzzle.Driver().TypeText(name);
    }
    puzzle.scene.Frames(1);
  }
  // What the level shows as its answer now: the typed text, the cells joined, or the value.
  std::string Answer() {
    Node* level = puzzle.Level();
    if (!level) return "(no level)";
    if (auto* keypad = level->GetComponent<KeypadLevel>()) return keypad->txt_da->GetText();
    if (auto* carousel = level->GetComponent<CarouselLevel>()) return carousel->txt_da->GetText();
    std::string joined;
    if (auto* cells = level->GetComponent<CellLevel>())
      for (Text* cell : cells->txtdaAry) joined += cell->GetText().empty() ? "_" : cell->GetText();
    return joined;
  }

  PuzzleScene puzzle;
};

struct KeysCase {
  int level;
  std::vector<std::string> wrong;  // a wrong answer, and what it leaves shown
  std::string wrongShows;
  std::vector<std::string> right;  // from there to the right answer
  std::string rightShows;
};

// Each kind of answer level solved from the keyboard alone, after a wrong try that stays
// shown for correcting.
TEST_F(PuzzleKeys, EachKindOfAnswerLevelIsSolvedFromTheKeyboard) {
  const std::vector<KeysCase> cases = {
      // keypad: exact text, so 016 is wrong; Backspace takes one digit back at a time
      {1014,
       {"0", "1", "6", "Return"},
       "016",
       {"Backspace", "Backspace", "Backspace", "1", "6", "Return"},
       "16"},
      // the number pad's digits and Enter
      {1006,
       {"Keypad 6", "Keypad 3", "Keypad Enter"},
       "63",
       {"Delete", "Delete", "Keypad 3", "Keypad 6", "Keypad Enter"},
       "36"},
      // a desktop window sends a digit twice (key and text): it types once
      {1030, {"6+", "Return"}, "6", {"4+", "Return"}, "64"},
      // cells: a fifth digit changes nothing; Backspace empties the last filled cell
      {1064, {"1", "5", "1", "6", "1", "Return"}, "1516", {"Backspace", "5", "Return"}, "1515"},
      // characters from the input method go into the cells, one each
      {1066,
       {"=不寒栗而", "Return"},
       "不寒栗而",
       {"Backspace", "Backspace", "=而栗", "Return"},
       "不寒而栗"},
      // carousel: the arrows turn it (wrapping), a digit shows that value
      {1005, {"Right", "Return"}, "2", {"Left", "Left", "Return"}, "9"},
      {1073, {"3", "Return"}, "3", {"7", "Return"}, "7"},
      {1003, {"Return"}, "红", {"=黑", "Return"}, "黑"},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_NE(puzzle.OpenLevel(c.level), nullptr);
    const int before = puzzle.notices;
    Press(c.wrong);
    EXPECT_EQ(Answer(), c.wrongShows);
    EXPECT_EQ(puzzle.notices, before) << "a wrong answer solved it";
    puzzle.scene.Seconds(1.1f);
    Press(c.right);
    EXPECT_EQ(Answer(), c.rightShows);
    EXPECT_EQ(puzzle.notices, before + 1);
    ASSERT_TRUE(puzzle.Driver().StepUntil([&] { return puzzle.RewardPopup() != nullptr; }, 1));
    // Over the reward popup, keys no longer reach the level.
    Press({"1", "Backspace", "=黑"});
    EXPECT_EQ(Answer(), c.rightShows);
    ASSERT_TRUE(puzzle.ClaimReward());
    EXPECT_EQ(puzzle.Dialog(), nullptr);
  }
}

// Keys the level has no use for change nothing: letters on a digit keypad, digits on the
// character cells, typed text that names no key.
TEST_F(PuzzleKeys, KeysALevelHasNoUseForChangeNothing) {
  ASSERT_NE(puzzle.OpenLevel(1017), nullptr);
  Press({"a", "Space", "=x", "=字", "9", "Up"});
  EXPECT_EQ(Answer(), "9");
  puzzle.scene.Seconds(0.2f);
  ASSERT_NE(puzzle.OpenLevel(1067), nullptr);
  Press({"1", "=字", "=引狼", "x"});
  EXPECT_EQ(Answer(), "引狼__");
}

}  // namespace
