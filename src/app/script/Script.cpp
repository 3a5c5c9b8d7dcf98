/*
 * Turns the text of a script into checked steps, without playing any of them. ParseScript splits
 * each line into words, hands the start lines to ReadStartLine, picks a form from the table by the
 * step's name and its number of words, and lets ReadArg convert each word into the step's fields.
 * The first error ends the reading with one line that names the place. ReadScriptFile only loads
 * the text, so a caller runs it first and passes the result on to ParseScript.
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
  Path,       // a node path
  Name,       // a file or event name
  Text,       // any text, empty too
  Seconds,    // game seconds, 0 .. a year
  Signed,     // a clock move: +S or -S
  Coord,      // a design-space coordinate or distance
  Accel,      // an acceleration component in g
  KeyName,    // an SDL key name
  Int,        // a whole number (optional, last)
  Finger,     // a second, third ... pointer: 1 to 9
  Choice,     // one of the form's words
  TimeStamp,  // seconds since 1970, as --clock takes them
  Seed,       // a whole number from 0, as --seed takes it
};

// One way to write a step: its arguments in order, the last of which may be left out when
// `lastOptional` is set. "drag PATH DX DY [S]" lists four arguments and so accepts three or four
// words.
struct Form {
  Kind kind;
  const char* usage;
  std::vector<Arg> args;
  bool lastOptional = false;
  std::vector<std::string> choices = {};  // the words an Arg::Choice takes
};

// Each step's forms; a step with two forms tells them apart by its number of words.
const std::map<std::string, std::vector<Form>>& Forms() {
  using A = Arg;
  // Built once, on the first call. The order of the arguments is a contract with ScriptRunner,
  // which reads `numbers` by position: for dragat, X1 Y1 X2 Y2 are 0 to 3 and S is 4. Where a step
  // has two forms, the one with more words stands last, because the error text in ParseScript
  // takes its upper limit from the last form.
  static const std::map<std::string, std::vector<Form>> forms = {
      {"wait", {{Kind::Wait, "wait S", {A::Seconds}}}},
      {"until", {{Kind::Until, "until PATH S", {A::Path, A::Seconds}}}},
      {"tap", {{Kind::Tap, "tap PATH", {A::Path}}}},
      {"hold", {{Kind::Hold, "hold PATH S", {A::Path, A::Seconds}}}},
      {"drag",
       {{Kind::Drag, "drag PATH DX DY [S]", {A::Path, A::Coord, A::Coord, A::Seconds}, true}}},
      {"tapat", {{Kind::TapAt, "tapat X Y", {A::Coord, A::Coord}}}},
      {"holdat", {{Kind::HoldAt, "holdat X Y S", {A::Coord, A::Coord, A::Seconds}}}},
      {"dragat",
       {{Kind::DragAt,
         "dragat X1 Y1 X2 Y2 [S]",
         {A::Coord, A::Coord, A::Coord, A::Coord, A::Seconds},
         true}}},
      {"down",
       {{Kind::DownPath, "down PATH", {A::Path}}, {Kind::Down, "down X Y", {A::Coord, A::Coord}}}},
      {"move", {{Kind::Move, "move X Y", {A::Coord, A::Coord}}}},
      {"up", {{Kind::Up, "up", {}}, {Kind::Up, "up X Y", {A::Coord, A::Coord}}}},
      {"rdown", {{Kind::RightDown, "rdown X Y", {A::Coord, A::Coord}}}},
      {"rup", {{Kind::RightUp, "rup X Y", {A::Coord, A::Coord}}}},
      {"rdrag",
       {{Kind::RightDrag,
         "rdrag X1 Y1 X2 Y2 [S]",
         {A::Coord, A::Coord, A::Coord, A::Coord, A::Seconds},
         true}}},
      {"touch",
       {{Kind::Touch,
         "touch N down|move|up X Y",
         {A::Finger, A::Choice, A::Coord, A::Coord},
         false,
         {"down", "move", "up"}}}},
      {"wheel", {{Kind::Wheel, "wheel X Y STEPS", {A::Coord, A::Coord, A::Coord}}}},
      {"clock", {{Kind::Clock, "clock +S or clock -S", {A::Signed}}}},
      {"tilt", {{Kind::Tilt, "tilt X Y Z", {A::Accel, A::Accel, A::Accel}}}},
      {"key", {{Kind::Key, "key NAME [S]", {A::KeyName, A::Seconds}, true}}},
      {"keydown", {{Kind::KeyDown, "keydown NAME", {A::KeyName}}}},
      {"keyup", {{Kind::KeyUp, "keyup NAME", {A::KeyName}}}},
      {"type", {{Kind::Type, "type TEXT", {A::Text}}}},
      {"event", {{Kind::Event, "event NAME [INT]", {A::Name, A::Int}, true}}},
      {"video",
       {{Kind::Video,
         "video finish|cancel|fail",
         {A::Choice},
         false,
         {"finish", "cancel", "fail"}}}},
      {"pause", {{Kind::Pause, "pause", {}}}},
      {"resume", {{Kind::Resume, "resume", {}}}},
      {"expect-text", {{Kind::ExpectText, "expect-text PATH TEXT", {A::Path, A::Text}}}},
      {"expect-visible", {{Kind::ExpectVisible, "expect-visible PATH", {A::Path}}}},
      {"expect-hidden", {{Kind::ExpectHidden, "expect-hidden PATH", {A::Path}}}},
      {"expect-prompt", {{Kind::ExpectPrompt, "expect-prompt TEXT", {A::Text}}}},
      {"expect-tappable", {{Kind::ExpectTappable, "expect-tappable PATH", {A::Path}}}},
      {"expect-hand", {{Kind::ExpectHand, "expect-hand PATH", {A::Path}}}},
      {"tap-hand", {{Kind::TapHand, "tap-hand", {}}}},
      {"screenshot", {{Kind::Screenshot, "screenshot FILE", {A::Name}}}},
      {"state", {{Kind::State, "state FILE", {A::Name}}}},
      {"tree", {{Kind::Tree, "tree FILE", {A::Name}}}},
      {"quit", {{Kind::Quit, "quit", {}}}},
  };
  return forms;
}

// The lines a recorded session starts with; they set up the run and play nothing.
constexpr const char* kStartClock = "start-clock";
constexpr const char* kSeed = "seed";
constexpr double kMaxTimeStamp = 4102444800.0;  // 2100-01-01, as --clock takes

constexpr uintmax_t kMaxScriptBytes = 1 << 20;
constexpr double kMaxCoord = 100000;     // design units, far past any screen
constexpr double kMaxAccel = 100;        // g
constexpr double kMaxClockMove = 3.2e9;  // about a hundred years

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

// Reads one argument into the step; the reason when it does not fit.
bool ReadArg(const Form& form, Arg arg, size_t index, const std::string& word, ScriptStep& step,
             std::string* why) {
  double v = 0;
  switch (arg) {
    // A word can be empty when it was written as "". That makes sense for a text to compare or
    // type, but not for a path or a name.
    case Arg::Path:
    case Arg::Name:
      if (word.empty()) {
        *why = std::string(arg == Arg::Path ? "a path" : "a name") + " cannot be empty";
        return false;
      }
      [[fallthrough]];
    // The first argument goes to `text` and a later one to `text2`: expect-text txt_gold 50 gives
    // "txt_gold" and "50". The index counts arguments, without the step's name.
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
      // The sign must be written, and is cut off before the number is parsed. The length test
      // comes first so that word[1] exists. A second minus is refused, so "+-5" is an error and
      // not a move back, while "-90" is stored as -90.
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
      // The limit holds for the size of the number, so negative values pass: a drag of -200 is a
      // valid distance.
      const double limit = arg == Arg::Coord ? kMaxCoord : kMaxAccel;
      if (!ParseFiniteNumber(word, &v) || std::fabs(v) > limit) {
        *why = "expected a number, got " + Quoted(word);
        return false;
      }
      step.numbers.push_back(v);
      return true;
    }
    case Arg::KeyName: {
      // SDL answers SDLK_UNKNOWN for a name it does not know, so a misspelled key stops the script
      // here instead of in the middle of play.
      const SDL_Keycode key = SDL_GetKeyFromName(word.c_str());
      if (key == SDLK_UNKNOWN) {
        *why = "unknown key " + Quoted(word) + " (SDL key names: Return, Escape, Space, a, 1)";
        return false;
      }
      step.key = key;
      step.text = word;
      return true;
    }
    case Arg::Finger: {
      int64_t n = 0;
      if (!ParseWholeNumber(word, &n) || n < 1 || n > 9) {
        *why = "expected a finger from 1 to 9, got " + Quoted(word);
        return false;
      }
      // The finger shares `payload` with the number of `event`; the step's kind tells which one it
      // is.
      step.hasInt = true;
      step.payload = static_cast<int>(n);
      return true;
    }
    case Arg::Choice: {
      for (const std::string& choice : form.choices) {
        // The match is exact, capitals included, so the runner can compare `text` with the same
        // words.
        if (word != choice) continue;
        step.text = word;
        return true;
      }
      std::string all;
      for (const std::string& choice : form.choices) all += (all.empty() ? "" : ", ") + choice;
      *why = "expected one of " + all + ", got " + Quoted(word);
      return false;
    }
    case Arg::TimeStamp:
    case Arg::Seed:
      return false;  // read by the start lines themselves
    case Arg::Int: {
      int64_t n = 0;
      // Parsed as 64 bits and then checked against the 32-bit range, so 3000000000 is refused
      // rather than wrapped by the cast.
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
// `start-clock T` or `seed N`: once each, before the first step.
bool ReadStartLine(const ScriptStep& line, Script* out, std::string* why) {
  // The caller passes only the two start verbs, so a line that is not start-clock is a seed.
  const bool clock = line.words[0] == kStartClock;
  if (line.words.size() != 2) {
    *why = std::string(line.words.size() < 2 ? "missing words" : "too many words") + ", expected " +
           (clock ? "start-clock T" : "seed N");
    return false;
  }
  if (!out->steps.empty()) {
    *why = "must come before the first step";
    return false;
  }
  // Asks whether a value is present, not what it is, so a first `start-clock 0` counts as given.
  if (clock ? out->startClock.has_value() : out->seed.has_value()) {
    *why = "given twice";
    return false;
  }
  const std::string& word = line.words[1];
  if (clock) {
    double t = 0;
    if (!ParseFiniteNumber(word, &t) || t < 0 || t > kMaxTimeStamp) {
      *why = "expected a time stamp from 0 to 4102444800 (seconds since 1970), got " + Quoted(word);
      return false;
    }
    out->startClock = t;
    return true;
  }
  uint64_t seed = 0;
  if (!ParseUnsignedNumber(word, &seed)) {
    *why = "expected a whole number from 0 to 18446744073709551615, got " + Quoted(word);
    return false;
  }
  out->seed = seed;
  return true;
}
}  // namespace

// Two words at most, to keep error lines short: "touch 2 down 10 20" becomes "touch 2".
std::string ScriptStep::Label() const {
  if (words.empty()) return "";
  return words.size() > 1 ? words[0] + " " + words[1] : words[0];
}

bool Script::HasStep(ScriptStep::Kind kind) const {
  for (const ScriptStep& s : steps)
    if (s.kind == kind) return true;
  return false;
}

// One pass from left to right, in which each branch moves `i` on. The line type "a b" # note gives
// two words, `type` and `a b`. After a failure `words` holds just the words finished before the
// bad one.
bool SplitScriptLine(const std::string& line, std::vector<std::string>* words, std::string* error) {
  words->clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    // The carriage return counts as a space because getline removes only the line feed; otherwise
    // the last word of each line in a file with Windows line ends would carry it.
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
        } else if (line.compare(i, 2, "\\n") == 0) {
          word += '\n';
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
      // Refuses "a"b, which could be meant as one word or two. A comment right after the quote
      // needs the space as well.
      if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        *error = "a space must follow a closing quote";
        return false;
      }
    } else {
      // A # also ends an unquoted word, and the outer loop then drops the rest of the line: tap
      // a#b reads as tap a. Inside quotes it is an ordinary character. A quote in the middle of an
      // unquoted word is kept as a character too.
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        if (line.compare(i, 2, "\\n") == 0) {
          word += '\n';
          i += 2;
        } else {
          word += line[i++];
        }
      }
    }
    // An empty word from "" is kept, so that it counts as an argument.
    words->push_back(std::move(word));
  }
  return true;
}

// Clears `out` first, so a Script can be used again. After a false return it still holds the steps
// read before the bad line, so play it only when this returns true.
bool ParseScript(const std::string& name, const std::string& text, Script* out,
                 std::string* error) {
  out->name = name;
  out->steps.clear();
  out->startClock.reset();
  out->seed.reset();
  // A byte-order mark that some editors put first is not part of the first step.
  const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
  std::istringstream in(bom ? text.substr(3) : text);
  std::string line;
  int number = 0;
  // Returns false each time so that callers can return its result directly. The label is empty
  // when the line could not be split, since no step is known then.
  auto fail = [&](const std::string& label, const std::string& why) {
    *error = name + ":" + std::to_string(number) + ": " + (label.empty() ? "" : label + ": ") + why;
    return false;
  };
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number matches the one an editor shows.
    ++number;
    ScriptStep step;
    step.line = number;
    std::string why;
    if (!SplitScriptLine(line, &step.words, &why)) return fail("", why);
    if (step.words.empty()) continue;
    const std::string& verb = step.words[0];
    if (verb == kStartClock || verb == kSeed) {
      if (!ReadStartLine(step, out, &why)) return fail(step.Label(), why);
      continue;
    }
    auto forms = Forms().find(verb);
    if (forms == Forms().end()) return fail(verb, "unknown step");
    const size_t given = step.words.size() - 1;
    const Form* form = nullptr;
    std::string usages;
    for (const Form& f : forms->second) {
      // For drag, `least` is 3 and the most is 4. The forms of one step accept different numbers
      // of words, so no more than one can match; the loop still runs to the end to collect the
      // usages for the error.
      const size_t least = f.lastOptional ? f.args.size() - 1 : f.args.size();
      if (given >= least && given <= f.args.size()) form = &f;
      usages += (usages.empty() ? "" : " or ") + std::string(f.usage);
    }
    if (!form) {
      // `up 5` gives one word where the forms take none or two. One is not above the last form's
      // two, so it is reported as missing words.
      const size_t most = forms->second.back().args.size();
      return fail(step.Label(), (given > most ? "too many words" : "missing words") +
                                    std::string(", expected ") + usages);
    }
    step.kind = form->kind;
    // Goes by the words given, not by the form's list, so an optional argument left out leaves
    // `numbers` shorter or `hasInt` false. The runner recognises it by that.
    for (size_t a = 0; a < given; ++a)
      if (!ReadArg(*form, form->args[a], a, step.words[a + 1], step, &why))
        return fail(step.Label(), why);
    // `verb` refers into step.words and must not be read after this move.
    out->steps.push_back(std::move(step));
  }
  return true;
}

bool ReadScriptFile(const std::string& path, std::string* text, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overloads keep the file system calls from throwing. A folder exists but is not
  // a regular file, which is how the two messages are told apart.
  if (!fs::is_regular_file(path, ec)) {
    *error = "cannot read the script " + path +
             (fs::exists(path, ec) ? ": not a file" : ": no such file");
    return false;
  }
  // When the size cannot be read, the call returns the largest uintmax_t, so that case is refused
  // here as well.
  if (fs::file_size(path, ec) > kMaxScriptBytes) {
    *error = "cannot read the script " + path + ": longer than a megabyte";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  // Tests `in` and not `all`: inserting an empty file sets the fail bit on `all`, yet an empty
  // file is a valid script without steps.
  if (!in) {
    *error = "cannot read the script " + path;
    return false;
  }
  *text = all.str();
  return true;
}
