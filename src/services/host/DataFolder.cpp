/*
 * Picks the folder for saved data from settings and environment, and creates it on request;
 * nothing is cached, so each call decides afresh.
 */
#include "services/host/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/settings/Settings.h"

std::string DataFolder::Path() {
  const std::string configured = Settings::Instance().Get("data_dir");
  if (!configured.empty()) return configured;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return (std::filesystem::path(xdg) / "petnest").string();
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (std::filesystem::path(home) / ".local" / "share" / "petnest").string();
  }
  return "petnest-data";
}

std::string DataFolder::Ensure() {
  const std::string path = Path();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // A folder that already existed counts as well; a plain file at that path gives the empty
  // string.
  return std::filesystem::is_directory(path, ec) ? path : std::string();
}
