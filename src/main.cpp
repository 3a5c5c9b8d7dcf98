// Pet Nest: reads the command line and the settings, then runs the game.
#include <spdlog/spdlog.h>

#include <cstdio>
#include <string>

#include "app/AppSettings.h"
#include "app/BundlePlan.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "core/settings/Settings.h"
#include "engine/resources/ResourceStore.h"
#include "services/OnlineServices.h"

int main(int argc, char** argv) {
  CommandLineResult cl = ParseCommandLine(argc, argv);
  if (cl.exit) {
    std::fputs(cl.output.c_str(), cl.exitCode == 0 ? stdout : stderr);
    return cl.exitCode;
  }
  const LaunchOptions& launch = cl.options;
  QuitSignals::Install();

  const std::string assets = ResourceStore::DefaultAssetsDir(PETNEST_ASSETS_DIR);
  std::string error;
  if (!LoadAppSettings(assets, launch, &error)) {
    std::fprintf(stderr, "petnest: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& line : Settings::Instance().Describe()) spdlog::info("setting {}", line);

  GameAppOptions options;
  options.renderer = !launch.headless            ? RendererKind::Window
                     : launch.screenshot.empty() ? RendererKind::Headless
                                                 : RendererKind::Offscreen;
  options.windowWidth = launch.windowWidth;
  options.windowHeight = launch.windowHeight;
  options.fast = launch.fast;
  options.assetsDir = assets;
  options.packageDir = BundlePlan::DefaultPackageDir();

  OnlineServices::Start();
  int status = 0;
  {
    GameApp game(options);
    if (!game.Start(&error)) {
      std::fprintf(stderr, "petnest: %s\n", error.c_str());
      status = 1;
    } else {
      game.Run(launch.seconds);
      if (!game.SaveAtExit(&error)) {
        std::fprintf(stderr, "petnest: the game could not be saved: %s\n", error.c_str());
        status = 1;
      }
      if (!launch.screenshot.empty() && !game.Screenshot(launch.screenshot)) {
        std::fprintf(stderr, "petnest: cannot write the screenshot %s\n",
                     launch.screenshot.c_str());
        status = 1;
      }
    }
  }
  OnlineServices::Shutdown();
  return status;
}
