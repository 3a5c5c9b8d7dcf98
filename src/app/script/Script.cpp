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

struct Form {
  Kind kind;
  std::vector<Arg> args;
  bool lastOptional = false;
};

const std::map<std::string, Form>& Forms() {
  static const std::map<std::string, Form> forms = {
      {"wait", {Kind::Wait, {Arg::Seconds}}},
      {"until", {Kind::Until, {Arg::Path, Arg::Seconds}}},
      {"tap", {Kind::Tap, {Arg::Path}}},
      {"hold", {Kind::Hold, {Arg::Path, Arg::Seconds}}},
      {"drag", {Kind::Drag, {Arg::Path, Arg::Coord, Arg::Coord}}},
      {"tapat", {Kind::TapAt, {Arg::Coord, Arg::Coord}}},
      {"dragat", {Kind::DragAt, {Arg::Coord, Arg::Coord, Arg::Coord, Arg::Coord}}},
      {"clock", {Kind::Clock, {Arg::Signed}}},
      {"tilt", {Kind::Tilt, {Arg::Accel, Arg::Accel, Arg::Accel}}},
      {"key", {Kind::Key, {Arg::KeyName}}},
      {"type", {Kind::Type, {Arg::Text}}},
      {"event", {Kind::Event, {Arg::Name, Arg::Int}, true}},
      {"expect-text", {Kind::ExpectText, {Arg::Path, Arg::Text}}},
      {"expect-visible", {Kind::ExpectVisible, {Arg::Path}}},
      {"expect-hidden", {Kind::ExpectHidden, {Arg::Path}}},
      {"screenshot", {Kind::Screenshot, {Arg::Name}}},
      {"state", {Kind::State, {Arg::Name}}},
      {"tree", {Kind::Tree, {Arg::Name}}},
      {"quit", {Kind::Quit, {}}},
  };
  return forms;
}

constexpr uintmax_t kMaxScriptBytes = 1 << 20;
constexpr double kMaxCoord = 100000;     // design units, far past any screen
constexpr double kMaxAccel = 100;        // g
constexpr double kMaxClockMove = 3.2e9;  // about a hundred years

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

std::string Usage(const std::string& name) {
  static const std::map<std::string, std::string> usage = {
      {"wait", "wait S"},
      {"until", "until PATH S"},
      {"tap", "tap PATH"},
      {"hold", "hold PATH S"},
      {"drag", "drag PATH DX DY"},
      {"tapat", "tapat X Y"},
      {"dragat", "dragat X1 Y1 X2 Y2"},
      {"clock", "clock +S or clock -S"},
      {"tilt", "tilt X Y Z"},
      {"key", "key NAME"},
      {"type", "type TEXT"},
      {"event", "event NAME [INT]"},
      {"expect-text", "expect-text PATH TEXT"},
      {"expect-visible", "expect-visible PATH"},
      {"expect-hidden", "expect-hidden PATH"},
      {"screenshot", "screenshot FILE"},
      {"state", "state FILE"},
      {"tree", "tree FILE"},
      {"quit", "quit"},
  };
  return usage.at(name);
}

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
      [[fallthrough]];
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
      const double limit = arg == Arg::Coord ? kMaxCoord : kMaxAccel;
      if (!ParseFiniteNumber(word, &v) || std::fabs(v) > limit) {
        *why = "expected a number, got " + Quoted(word);
        return false;
      }
      step.numbers.push_back(v);
      return true;
    }
    case Arg::KeyName: {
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
      if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        *error = "a space must follow a closing quote";
        return false;
      }
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
        word += line[i++];
    }
    words->push_back(std::move(word));
  }
  return true;
}

bool ParseScript(const std::string& name, const std::string& text, Script* out,
                 std::string* error) {
  out->name = name;
  out->steps.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& label, const std::string& why) {
    *error = name + ":" + std::to_string(number) + ": " + (label.empty() ? "" : label + ": ") + why;
    return false;
  };
  while (std::getline(in, line)) {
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
    const size_t least = form->second.lastOptional ? args.size() - 1 : args.size();
    if (given < least || given > args.size()) {
      return fail(step.Label(), (given < least ? "missing words" : "too many words") +
                                    std::string(", expected ") + Usage(verb));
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
  if (!in) {
    *error = "cannot read the script " + path;
    return false;
  }
  *text = all.str();
  return true;
}
