#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A script of scripted play (--script FILE): one step a line, `#` starts a comment, words
// split on spaces, a word in double quotes may hold spaces (\" and \\ inside quotes), and
// `\n` in any word is a line break (two-line texts).
// Every step is checked when the script is read, before the game starts: an unknown step,
// a missing or extra word, or a number that does not parse is an error naming the line.
struct ScriptStep {
  enum class Kind {
    Wait,            // wait S
    Until,           // until PATH S
    Tap,             // tap PATH
    Hold,            // hold PATH S
    Drag,            // drag PATH DX DY [S]    (design units, y down)
    DownPath,        // down PATH              (pressed until `up`)
    TapAt,           // tapat X Y              (design space, origin top left)
    HoldAt,          // holdat X Y S
    DragAt,          // dragat X1 Y1 X2 Y2 [S]
    Down,            // down X Y
    Move,            // move X Y
    Up,              // up [X Y]
    RightDown,       // rdown X Y              (the right mouse button)
    RightUp,         // rup X Y
    RightDrag,       // rdrag X1 Y1 X2 Y2 [S]
    Touch,           // touch N down|move|up X Y   (another finger; N from 1 to 9)
    Wheel,           // wheel X Y STEPS
    Clock,           // clock +S | clock -S
    Tilt,            // tilt X Y Z
    Key,             // key NAME [S]           (SDL key name; held S seconds, one frame)
    KeyDown,         // keydown NAME
    KeyUp,           // keyup NAME
    Type,            // type TEXT
    Event,           // event NAME [INT]
    Video,           // video finish|cancel|fail
    Pause,           // pause                  (the app goes to the background)
    Resume,          // resume                 (and comes back)
    ExpectText,      // expect-text PATH TEXT
    ExpectVisible,   // expect-visible PATH
    ExpectHidden,    // expect-hidden PATH
    ExpectPrompt,    // expect-prompt TEXT
    ExpectTappable,  // expect-tappable PATH
    ExpectHand,      // expect-hand PATH       (the tutorial hand points at PATH)
    TapHand,         // tap-hand               (press where the hand's finger points)
    Screenshot,      // screenshot FILE
    State,           // state FILE
    Tree,            // tree FILE
    Quit,            // quit
  };
  Kind kind = Kind::Quit;
  int line = 0;
  std::vector<std::string> words;  // as written, the step's name first
  std::string text;                // PATH, TEXT, NAME, FILE, or the word of touch / video
  std::string text2;               // the expected text of expect-text
  std::vector<double> numbers;     // the step's numbers in order
  int key = 0;                     // SDL keycode of `key`
  bool hasInt = false;             // `event` with a payload; `touch` with its finger
  int payload = 0;

  // The step as error lines name it: its name and its first word ("expect-text txt_gold").
  std::string Label() const;
};

struct Script {
  std::string name;  // the file as named on the command line
  std::vector<ScriptStep> steps;
  // What a recorded session started with (`start-clock T`, `seed N`, before any step): the
  // run then starts as with --clock T --seed N.
  std::optional<double> startClock;
  std::optional<uint64_t> seed;

  bool HasStep(ScriptStep::Kind kind) const;
};

// Reads a script's text; false with one line "NAME:LINE: STEP: why" in `error`.
bool ParseScript(const std::string& name, const std::string& text, Script* out, std::string* error);

// Splits one line into words (quotes, comments); false with the reason when a quote is not
// closed.
bool SplitScriptLine(const std::string& line, std::vector<std::string>* words, std::string* error);

// Reads a script file whole; false with the reason when it cannot be read (missing, a
// folder, no permission, longer than a megabyte).
bool ReadScriptFile(const std::string& path, std::string* text, std::string* error);
