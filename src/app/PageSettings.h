#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

// The settings a browser page takes from its address (?platform=WXMini&server=https://…), each
// checked as its command-line option is. A parameter that does not pass is refused with a
// line for the player, and the game starts with the default in its place.
struct PageSettings {
  LaunchOptions options;
  std::vector<std::string> refused;  // one line per refused parameter
};

// `parameters` are "name=value" texts in page order ("debug" alone is a switch). The names
// taken are platform, server, asset-server, debug, clock and seed.
PageSettings ReadPageSettings(const std::vector<std::string>& parameters);
