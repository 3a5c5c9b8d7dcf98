#pragma once

#include <string>

// The persistent data folder: the setting "data_dir" when set, otherwise
// $XDG_DATA_HOME/petnest, otherwise ~/.local/share/petnest.
class DataFolder {
 public:
  static std::string Path();
  // Path(), created when missing; empty when it cannot be created.
  static std::string Ensure();
};
