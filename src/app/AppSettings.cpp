/*
 * Builds the settings in a local copy and publishes them only once the platform check has passed,
 * so a failed load leaves the process-wide settings as they were.
 */
#include "app/AppSettings.h"

#include <cstdlib>

#include "app/CommandLine.h"
#include "core/settings/Settings.h"
#include "core/state/GameManager.h"
#include "core/tools/GameTool.h"

bool LoadAppSettings(const std::string& assetsDir, const LaunchOptions& options,
                     std::string* error) {
  auto loaded = Settings::Load(assetsDir + "/settings.json", error);
  if (!loaded) return false;
  loaded->ApplyEnvironment([](const char* name) { return std::getenv(name); });
  ApplyLaunchOptions(options, *loaded);
  // Read after both overrides, so an unknown platform from the environment or command line is
  // refused too; an empty one passes.
  const std::string platform = loaded->Get("platform_type");
  if (!platform.empty() && platform != GameTool::Taptap && platform != GameTool::PC &&
      platform != GameTool::WXMini && platform != GameTool::Douyin) {
    if (error)
      *error =
          "settings: platform_type \"" + platform + "\" is not one of Taptap, PC, WXMini, Douyin";
    return false;
  }
  Settings::Instance() = *loaded;
  GameManager::applySettings(Settings::Instance());
  return true;
}
