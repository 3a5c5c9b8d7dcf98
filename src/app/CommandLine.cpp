#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <sstream>

#include "app/Version.h"

bool ParseWindowSize(const std::string& text, int* width, int* height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto r1 = std::from_chars(begin, begin + x, w);
  if (r1.ec != std::errc() || r1.ptr != begin + x) return false;
  auto r2 = std::from_chars(begin + x + 1, end, h);
  if (r2.ec != std::errc() || r2.ptr != end) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  *width = w;
  *height = h;
  return true;
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
  CommandLineResult result;
  LaunchOptions& o = result.options;

  CLI::App app{"宠物小窝 (Pet Nest): an idle pet game.", "petnest"};
  app.set_version_flag("--version", std::string("petnest ") + kPetNestVersion);

  std::string platform, dataDir, server, assetServer, window, screenshot;
  double seconds = 0;
  app.add_option("--platform", platform, "Platform type: Taptap, PC, WXMini or Douyin")
      ->check(CLI::IsMember({"Taptap", "PC", "WXMini", "Douyin"}));
  app.add_option("--data-dir", dataDir, "Folder of the save files");
  app.add_option("--server", server, "Game server base address (empty: no user id, no analytics)");
  app.add_option("--asset-server", assetServer, "Asset server base address (Douyin bundles)");
  app.add_flag("--debug", o.debug, "Debug switch: videos are skipped and their rewards granted");
  auto* headless = app.add_flag("--headless", o.headless, "Run without a window");
  app.add_option("--seconds", seconds, "Run this many seconds, then exit")
      ->check(CLI::PositiveNumber);
  app.add_flag("--fast", o.fast, "With --headless: run frames back to back, no pacing")
      ->needs(headless);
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

  std::ostringstream out, err;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    result.exit = true;
    // Help and version exit with 0; a bad command line with the usual usage status 2.
    result.exitCode = app.exit(e, out, err) == 0 ? 0 : 2;
    result.output = result.exitCode == 0 ? out.str() : err.str();
    return result;
  }

  if (!platform.empty()) o.platform = platform;
  if (app.count("--data-dir")) o.dataDir = dataDir;
  if (app.count("--server")) o.server = server;
  if (app.count("--asset-server")) o.assetServer = assetServer;
  if (app.count("--seconds")) o.seconds = seconds;
  o.screenshot = screenshot;
  if (!window.empty()) ParseWindowSize(window, &o.windowWidth, &o.windowHeight);
  return result;
}

void ApplyLaunchOptions(const LaunchOptions& options, Settings& settings) {
  if (options.platform) settings.Set("platform_type", *options.platform);
  if (options.dataDir) settings.Set("data_dir", *options.dataDir);
  if (options.server) settings.Set("server_url", *options.server);
  if (options.assetServer) settings.Set("asset_server_url", *options.assetServer);
  if (options.debug) settings.Set("debug", "true");
}
