/*
 * Turns script text into a list of checked steps. ParseScript takes the text line by line:
 * SplitScriptLine cuts a line into words, the first word picks a form from a table, the word count
 * is checked against that form, and ReadArg converts each remaining word into the step's fields.
 * The first problem ends the parse with the file name and line number. ReadScriptFile only loads
 * the text, so parsing also works on text from elsewhere.
 */
#include "app/script/Script.h"

#include <SDL_keyboard.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/NumberText.h"

namespace {
using Kind = ScriptStep::Kind;

// What a step's words after its name are.
enum class Arg {
  Path,     // a node path
  Name,     // a file or event name
  Text,     // any text, empty too
  Seconds,  // game seconds, 0 .. a year
  Signed,   // a clock move: +S or -S
  Coord,    // a design-space coordinate or distance
  Accel,    // an acceleration component in g
  KeyName,  // an SDL key name
  Int,      // a whole number (optional, last)
};

// The grammar of one step. `args` gives both the number and the order of the words after the name,
// and `usage` is quoted in the error when the count is wrong. `lastOptional` lets only the final
// argument be absent.
struct Form {
  Kind kind;
  const char* usage;
  std::vector<Arg> args;
  bool lastOptional = false;
};

// Built once, on the first call. A new step needs an entry here and a case in
// ScriptRunner::RunStep, which lets a kind without a case pass as a success.
const std::map<std::string, Form>& Forms() {
  static const std::map<std::string, Form> forms = {
      {"wait", {Kind::Wait, "wait S", {Arg::Seconds}}},
      {"until", {Kind::Until, "until PATH S", {Arg::Path, Arg::Seconds}}},
      {"tap", {Kind::Tap, "tap PATH", {Arg::Path}}},
      {"hold", {Kind::Hold, "hold PATH S", {Arg::Path, Arg::Seconds}}},
      {"drag", {Kind::Drag, "drag PATH DX DY", {Arg::Path, Arg::Coord, Arg::Coord}}},
      {"tapat", {Kind::TapAt, "tapat X Y", {Arg::Coord, Arg::Coord}}},
      {"dragat",
       {Kind::DragAt, "dragat X1 Y1 X2 Y2", {Arg::Coord, Arg::Coord, Arg::Coord, Arg::Coord}}},
      {"clock", {Kind::Clock, "clock +S or clock -S", {Arg::Signed}}},
      {"tilt", {Kind::Tilt, "tilt X Y Z", {Arg::Accel, Arg::Accel, Arg::Accel}}},
      {"key", {Kind::Key, "key NAME", {Arg::KeyName}}},
      {"type", {Kind::Type, "type TEXT", {Arg::Text}}},
      {"event", {Kind::Event, "event NAME [INT]", {Arg::Name, Arg::Int}, true}},
      {"expect-text", {Kind::ExpectText, "expect-text PATH TEXT", {Arg::Path, Arg::Text}}},
      {"expect-visible", {Kind::ExpectVisible, "expect-visible PATH", {Arg::Path}}},
      {"expect-hidden", {Kind::ExpectHidden, "expect-hidden PATH", {Arg::Path}}},
      {"screenshot", {Kind::Screenshot, "screenshot FILE", {Arg::Name}}},
      {"state", {Kind::State, "state FILE", {Arg::Name}}},
      {"tree", {Kind::Tree, "tree FILE", {Arg::Name}}},
      {"quit", {Kind::Quit, "quit", {}}},
  };
  return forms;
}

constexpr uintmax_t kMaxScriptBytes = 1 << 20;
constexpr double kMaxCoord = 100000;     // design units, far past any screen
constexpr double kMaxAccel = 100;        // g
constexpr double kMaxClockMove = 3.2e9;  // about a hundred years

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

// Reads one argument into the step; the reason when it does not fit.
bool ReadArg(Arg arg, size_t index, const std::string& word, ScriptStep& step, std::string* why) {
  double v = 0;
  switch (arg) {
    case Arg::Path:
    case Arg::Name:
      if (word.empty()) {
        *why = std::string(arg == Arg::Path ? "a path" : "a name") + " cannot be empty";
        return false;
      }
      // Paths and names differ from free text only in that they must not be empty, so they share
      // the storing code below.
      [[fallthrough]];
    // Position decides the field: in `expect-text txt_gold 50`, txt_gold has index 0 and goes to
    // `text`, while 50 has index 1 and goes to `text2`.
    case Arg::Text:
      (index == 0 ? step.text : step.text2) = word;
      return true;
    case Arg::Seconds:
      if (!ParseFiniteNumber(word, &v) || v < 0 || v > kMaxGameSeconds) {
        *why = "expected seconds from 0 to 31536000 (a year), got " + Quoted(word);
        return false;
      }
      step.numbers.push_back(v);
      return true;
    case Arg::Signed: {
      // The length test must come first, since word[0] and word[1] are read after it. The sign is
      // cut off before parsing, and a second minus is refused, so "+-5" fails while "-30" parses
      // as 30 and is stored as -30. The upper limit then bounds moves in both directions.
      if (word.size() < 2 || (word[0] != '+' && word[0] != '-') ||
          !ParseFiniteNumber(word.substr(1), &v) || v > kMaxClockMove || word[1] == '-') {
        *why = "expected +S or -S (seconds), got " + Quoted(word);
        return false;
      }
      step.numbers.push_back(word[0] == '-' ? -v : v);
      return true;
    }
    case Arg::Coord:
    case Arg::Accel: {
      // Both kinds are plain signed numbers and differ only in how far from zero they may be.
      const double limit = arg == Arg::Coord ? kMaxCoord : kMaxAccel;
      if (!ParseFiniteNumber(word, &v) || std::fabs(v) > limit) {
        *why = "expected a number, got " + Quoted(word);
        return false;
      }
      step.numbers.push_back(v);
      return true;
    }
    case Arg::KeyName: {
      // SDL reports an unrecognised name as SDLK_UNKNOWN, so a mistyped key is caught before play
      // starts.
      const SDL_Keycode key = SDL_GetKeyFromName(word.c_str());
      if (key == SDLK_UNKNOWN) {
        *why = "unknown key " + Quoted(word) + " (SDL key names: Return, Escape, Space, a, 1)";
        return false;
      }
      step.key = key;
      step.text = word;
      return true;
    }
    case Arg::Int: {
      int64_t n = 0;
      // The range is checked on the 64-bit value, before the cast to int could change it.
      if (!ParseWholeNumber(word, &n) || n < INT32_MIN || n > INT32_MAX) {
        *why = "expected a whole number, got " + Quoted(word);
        return false;
      }
      step.hasInt = true;
      step.payload = static_cast<int>(n);
      return true;
    }
  }
  return false;
}
}  // namespace

std::string ScriptStep::Label() const {
  if (words.empty()) return "";
  return words.size() > 1 ? words[0] + " " + words[1] : words[0];
}

bool Script::HasStep(ScriptStep::Kind kind) const {
  for (const ScriptStep& s : steps)
    if (s.kind == kind) return true;
  return false;
}

// Scans with one index `i`. Spaces, tabs and carriage returns separate words, so lines with
// Windows endings need no extra care. A blank or comment line gives no words and succeeds. After a
// failure `words` holds those found before the error.
bool SplitScriptLine(const std::string& line, std::vector<std::string>* words, std::string* error) {
  words->clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Reached only between words or straight after an unquoted one, so a # inside quotes is kept
    // as text.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        if (line[i] == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          ++i;
          closed = true;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) {
        *error = "a quote is not closed";
        return false;
      }
      // Refuses "ab"cd, which would otherwise split silently into two words. A # directly after
      // the quote is refused too.
      if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        *error = "a space must follow a closing quote";
        return false;
      }
    } else {
      // A # also ends an unquoted word: `tap a#b` gives the words tap and a, so a path holding #
      // must be quoted. A quote in mid-word is an ordinary character.
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
        word += line[i++];
    }
    // An empty pair of quotes still adds a word, which is how `type ""` passes the count check.
    words->push_back(std::move(word));
  }
  return true;
}

bool ParseScript(const std::string& name, const std::string& text, Script* out,
                 std::string* error) {
  out->name = name;
  // Steps are added as they pass, so after a failure `out` holds those before the bad line; use it
  // only when true is returned.
  out->steps.clear();
  // A byte-order mark that some editors put first is not part of the first step.
  const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
  std::istringstream in(bom ? text.substr(3) : text);
  std::string line;
  int number = 0;
  // Reads `number` by reference, so it names the line being parsed at the time of the call.
  auto fail = [&](const std::string& label, const std::string& why) {
    *error = name + ":" + std::to_string(number) + ": " + (label.empty() ? "" : label + ": ") + why;
    return false;
  };
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so numbers match what an editor shows.
    ++number;
    ScriptStep step;
    step.line = number;
    std::string why;
    if (!SplitScriptLine(line, &step.words, &why)) return fail("", why);
    if (step.words.empty()) continue;
    const std::string& verb = step.words[0];
    auto form = Forms().find(verb);
    if (form == Forms().end()) return fail(verb, "unknown step");
    step.kind = form->second.kind;
    const std::vector<Arg>& args = form->second.args;
    const size_t given = step.words.size() - 1;
    // `event` has two arguments with the last optional, so one or two words are accepted, and
    // three are too many.
    const size_t least = form->second.lastOptional ? args.size() - 1 : args.size();
    if (given < least || given > args.size()) {
      return fail(step.Label(), (given < least ? "missing words" : "too many words") +
                                    std::string(", expected ") + form->second.usage);
    }
    for (size_t a = 0; a < given; ++a)
      if (!ReadArg(args[a], a, step.words[a + 1], step, &why)) return fail(step.Label(), why);
    out->steps.push_back(std::move(step));
  }
  return true;
}

bool ReadScriptFile(const std::string& path, std::string* text, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    *error = "cannot read the script " + path +
             (fs::exists(path, ec) ? ": not a file" : ": no such file");
    return false;
  }
  if (fs::file_size(path, ec) > kMaxScriptBytes) {
    *error = "cannot read the script " + path + ": longer than a megabyte";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  // An empty file sets the fail flag on `all`, not on `in`, so it reads as empty text; this
  // catches a file that could not be opened.
  if (!in) {
    *error = "cannot read the script " + path;
    return false;
  }
  *text = all.str();
  return true;
}
