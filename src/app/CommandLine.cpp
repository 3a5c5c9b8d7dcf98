/*
 * Turns argv into LaunchOptions, or into an exit code with a text to print. Numbers, the seed and
 * the window size are first held as text: a validator tests each one during the parse, and the
 * same parsing function converts it once the whole command line has been accepted. A bad value
 * therefore ends as a usage error and never reaches the options. Flags and several file names bind
 * straight to the options instead. ApplyLaunchOptions later copies just the overrides that were
 * given, leaving other settings alone.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/NumberText.h"
#include "app/Version.h"
#include "app/script/OutputFile.h"

// Both halves must be consumed to their last character, so "450x800px", "450 x800" and "4x5x6" all
// fail. The outputs are written after the last check, so a caller's defaults survive a refused
// text.
bool ParseWindowSize(const std::string& text, int* width, int* height) {
  const auto x = text.find_first_of("xX");
  // Refuses a missing separator and an empty half: "x800" has its separator at 0, "450x" has
  // nothing after it.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto r1 = std::from_chars(begin, begin + x, w);
  if (r1.ec != std::errc() || r1.ptr != begin + x) return false;
  auto r2 = std::from_chars(begin + x + 1, end, h);
  if (r2.ec != std::errc() || r2.ptr != end) return false;
  // from_chars accepts a minus sign for an int, so "-4x5" gets this far and is stopped here.
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  *width = w;
  *height = h;
  return true;
}

namespace {
// A check for a number option: empty when `text` fits, else a short line saying what fits.
CLI::Validator NumberCheck(double low, bool lowIncluded, double high, std::string expected) {
  // The lambda captures by value because the validator runs during the parse, long after this
  // function's parameters are gone.
  return CLI::Validator(
      [=](std::string& text) {
        double v = 0;
        const bool ok =
            ParseFiniteNumber(text, &v) && (lowIncluded ? v >= low : v > low) && v <= high;
        return ok ? std::string() : "expected " + expected + ", got \"" + text + "\"";
      },
      "");
}

// A server base address: empty (no server), or an absolute http or https address with a host
// and no spaces or control characters, so it can only ever name a web server.
CLI::Validator ServerAddress() {
  return CLI::Validator(
      [](std::string& text) {
        if (text.empty()) return std::string();
        const size_t scheme = text.rfind("https://", 0) == 0  ? 8
                              : text.rfind("http://", 0) == 0 ? 7
                                                              : 0;
        // Taking the character as unsigned keeps UTF-8 bytes from 0x80 up from turning negative
        // and being counted as control characters.
        const bool clean = std::none_of(text.begin(), text.end(), [](unsigned char c) {
          return c <= ' ' || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\';
        });
        const bool host = scheme && scheme < text.size() && text[scheme] != '/';
        return clean && host ? std::string()
                             : "expected an http:// or https:// address, got \"" + text + "\"";
      },
      "");
}

CLI::Validator NotEmpty(std::string expected) {
  return CLI::Validator(
      [=](std::string& text) { return text.empty() ? "expected " + expected : std::string(); }, "");
}
}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
  CommandLineResult result;
  LaunchOptions& o = result.options;

  CLI::App app{"宠物小窝 (Pet Nest): an idle pet game.", "petnest"};
  app.set_version_flag("--version", std::string("petnest ") + kPetNestVersion);

  // CLI11 keeps references to these strings and fills them in parse(), so they have to live in
  // this function until then. The same holds for stepTimeout and simulate below.
  std::string platform, dataDir, server, assetServer, window, screenshot, seconds, clock, seed;
  app.add_option("--platform", platform, "Platform type: Taptap, PC, WXMini or Douyin")
      ->check(CLI::IsMember({"Taptap", "PC", "WXMini", "Douyin"}));
  app.add_option("--data-dir", dataDir, "Folder of the save files")
      ->type_name("DIR")
      ->check(NotEmpty("a folder, not an empty text"));
  app.add_option("--server", server, "Game server base address (empty: no user id, no analytics)")
      ->check(ServerAddress());
  app.add_option("--asset-server", assetServer, "Asset server base address (Douyin bundles)")
      ->check(ServerAddress());
  app.add_flag("--debug", o.debug, "Debug switch: videos are skipped and their rewards granted");
  app.add_flag("--headless", o.headless, "Run without a window");
  app.add_flag("--verbose", o.verbose,
               "Write the log to standard error too (it is always in the "
               "data folder's petnest.log)");
  // The option pointers are kept so that later options can name them in excludes() and needs(). An
  // exclusion works in both directions, whichever option declares it; a need binds just the option
  // that declares it.
  auto* secondsOption = app.add_option("--seconds", seconds, "Run this many seconds, then exit")
                            ->type_name("S")
                            ->check(NumberCheck(0, false, kMaxGameSeconds,
                                                "seconds above 0, at most 31536000 (a year)"));
  app.add_flag("--fast", o.fast, "With --headless or --script: run frames back to back");
  auto* scriptOption =
      app.add_option("--script", o.script,
                     "Play the steps of FILE (headless and fast unless --window is given)")
          ->type_name("FILE")
          ->check(NotEmpty("a script file"))
          ->excludes(secondsOption);
  std::string stepTimeout;
  app.add_option("--step-timeout", stepTimeout,
                 "With --script: a step waits at most S seconds of game time for its node "
                 "(default 5)")
      ->type_name("S")
      ->check(NumberCheck(0, false, kMaxGameSeconds, "seconds above 0, at most 31536000 (a year)"))
      ->needs(scriptOption);
  app.add_option("--record", o.record,
                 "Write this windowed run to FILE as a script that replays it (--script FILE)")
      ->type_name("FILE")
      ->check(NotEmpty("a file name"))
      ->excludes(scriptOption);
  app.add_option("--clock", clock, "Start the game clock at T (seconds since 1970)")
      ->type_name("T")
      ->check(NumberCheck(0, true, kMaxClockStart,
                          "a time stamp from 0 to 4102444800 (seconds since 1970)"));
  // Checked as a 64-bit integer and not with NumberCheck, since a double cannot hold every whole
  // number above 2^53 exactly.
  app.add_option("--seed", seed, "Seed the random source with N")
      ->type_name("N")
      ->check(CLI::Validator(
          [](std::string& text) {
            uint64_t v = 0;
            return ParseUnsignedNumber(text, &v)
                       ? std::string()
                       : "expected a whole number from 0 to 18446744073709551615, got \"" + text +
                             "\"";
          },
          ""));
  app.add_option("--state", o.stateFile, "Write the player's state as JSON to FILE at exit")
      ->type_name("FILE")
      ->check(NotEmpty("a file name"));
  auto* exportOption =
      app.add_option("--export-save", o.exportSave, "Write the save as one line of text to FILE")
          ->type_name("FILE")
          ->check(NotEmpty("a file name"));
  auto* importOption =
      app.add_option("--import-save", o.importSave, "Replace the save with the line in FILE")
          ->type_name("FILE")
          ->check(NotEmpty("a file name"))
          ->excludes(exportOption);
  app.add_flag("--yes", o.yes, "With --import-save: replace an existing save")->needs(importOption);
  std::string simulate;
  auto* simulateOption =
      app.add_option("--simulate", simulate,
                     "Play the game's rules alone for DAYS days of game time (no window)")
          ->type_name("DAYS")
          ->check(NumberCheck(0, false, 365, "days above 0, at most 365"))
          ->excludes(exportOption)
          ->excludes(importOption);
  app.add_option("--simulate-out", o.simulateOut,
                 "With --simulate: file stem of the CSV, chart and summary (default balance)")
      ->type_name("STEM")
      ->check(NotEmpty("a file stem"))
      ->needs(simulateOption);
  app.add_option("--screenshot", screenshot, "Write the last frame as a PNG to FILE")
      ->type_name("FILE");
  app.add_option("--window", window, "Window size in pixels, e.g. 450x800")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [](std::string& text) {
            int w = 0, h = 0;
            return ParseWindowSize(text, &w, &h) ? std::string()
                                                 : "expected a size like 450x800, got " + text;
          },
          ""));

  // The parser's text is collected here and handed back in the result, so the caller decides where
  // to print it.
  std::ostringstream out, err;
  try {
    app.parse(argc, argv);
    // Rules that involve several options can be tested only after the parse. Throwing CLI11's own
    // error type inside the try gives them the same message format and exit status as a bad
    // argument.
    if (o.fast && !o.Headless())
      throw CLI::ValidationError("--fast", "needs --headless or --script (a window keeps pace)");
    if (!o.record.empty() && o.headless)
      throw CLI::ValidationError("--record", "records a player in a window: not with --headless");
  } catch (const CLI::ParseError& e) {
    result.exit = true;
    // Help and version exit with 0; a bad command line with the usual usage status 2.
    result.exitCode = app.exit(e, out, err) == 0 ? 0 : 2;
    result.output = result.exitCode == 0 ? out.str() : err.str();
    return result;
  }

  // An empty platform can only mean that the option was absent, because the membership check
  // refuses an empty value.
  if (!platform.empty()) o.platform = platform;
  // The count, not the text, tells whether an option was given: an empty --server is a real
  // override that replaces the configured address, while a missing one leaves the optional unset.
  if (app.count("--data-dir")) o.dataDir = dataDir;
  if (app.count("--server")) o.server = server;
  if (app.count("--asset-server")) o.assetServer = assetServer;
  double number = 0;
  if (app.count("--seconds") && ParseFiniteNumber(seconds, &number)) o.seconds = number;
  if (app.count("--clock") && ParseFiniteNumber(clock, &number)) o.clockStart = number;
  if (app.count("--step-timeout") && ParseFiniteNumber(stepTimeout, &number))
    o.stepTimeout = number;
  uint64_t whole = 0;
  if (app.count("--seed") && ParseUnsignedNumber(seed, &whole)) o.seed = whole;
  // Part of a day counts as a whole one: 0.5 becomes 1 and 2.2 becomes 3. The check has already
  // limited the value to 365, so the cast cannot overflow.
  if (app.count("--simulate") && ParseFiniteNumber(simulate, &number))
    o.simulateDays = static_cast<int>(std::ceil(number));
  o.screenshot = screenshot;
  o.windowAsked = app.count("--window") > 0;
  // The validator has accepted this same text, so the call succeeds; without --window the default
  // 450 by 800 stays.
  if (!window.empty()) ParseWindowSize(window, &o.windowWidth, &o.windowHeight);
  return result;
}

std::string RefusedOutputs(const LaunchOptions& options) {
  // The pairs hold pointers into `options`, so no file name is copied. The first refused file ends
  // the search, with --screenshot tested before --export-save.
  for (const auto& [option, file] : {std::pair{"--screenshot", &options.screenshot},
                                     std::pair{"--export-save", &options.exportSave}}) {
    if (!file->empty() && IsSaveFile(*file))
      return std::string(option) + ": will not write over the save file " + *file;
  }
  return std::string();
}

// Unset optionals are skipped, so a value from the settings file or the environment remains. Debug
// can only be switched on from here: without the flag the existing setting stands, even if it is
// true.
void ApplyLaunchOptions(const LaunchOptions& options, Settings& settings) {
  if (options.platform) settings.Set("platform_type", *options.platform);
  if (options.dataDir) settings.Set("data_dir", *options.dataDir);
  if (options.server) settings.Set("server_url", *options.server);
  if (options.assetServer) settings.Set("asset_server_url", *options.assetServer);
  if (options.debug) settings.Set("debug", "true");
}
