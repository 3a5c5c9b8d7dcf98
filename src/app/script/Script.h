#pragma once

#include <string>
#include <vector>

// A script of scripted play (--script FILE): one step a line, `#` starts a comment, words
// split on spaces, a word in double quotes may hold spaces (\" and \\ inside quotes).
// Every step is checked when the script is read, before the game starts: an unknown step,
// a missing or extra word, or a number that does not parse is an error naming the line.
struct ScriptStep {
  enum class Kind {
    Wait,           // wait S
    Until,          // until PATH S
    Tap,            // tap PATH
    Hold,           // hold PATH S
    Drag,           // drag PATH DX DY        (design units, y down)
    TapAt,          // tapat X Y              (design space, origin top left)
    DragAt,         // dragat X1 Y1 X2 Y2
    Clock,          // clock +S | clock -S
    Tilt,           // tilt X Y Z
    Key,            // key NAME               (SDL key name)
    Type,           // type TEXT
    Event,          // event NAME [INT]
    ExpectText,     // expect-text PATH TEXT
    ExpectVisible,  // expect-visible PATH
    ExpectHidden,   // expect-hidden PATH
    Screenshot,     // screenshot FILE
    State,          // state FILE
    Tree,           // tree FILE
    Quit,           // quit
  };
  Kind kind = Kind::Quit;
  int line = 0;
  std::vector<std::string> words;  // as written, the step's name first
  std::string text;                // PATH, TEXT, NAME or FILE
  std::string text2;               // the expected text of expect-text
  std::vector<double> numbers;     // the step's numbers in order
  int key = 0;                     // SDL keycode of `key`
  bool hasInt = false;             // `event` with a payload
  int payload = 0;

  // The step as error lines name it: its name and its first word ("expect-text txt_gold").
  std::string Label() const;
};

struct Script {
  std::string name;  // the file as named on the command line
  std::vector<ScriptStep> steps;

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
