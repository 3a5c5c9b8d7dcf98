#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The player's own settings that are not part of the save: today where the desktop window was
// left. A small JSON file in the data folder; keys this build does not know are kept as they
// were, so an older build never drops what a newer one wrote.
class PlayerSettings {
 public:
  static constexpr const char* kFileName = "player_settings.json";

  // The window's size (pixels) and position on the desktop; `maximized` keeps the size it
  // had before it was maximized.
  struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
  };

  // The settings in `folder`; a missing file gives the defaults, and so does a damaged one
  // (`problem` then says what was wrong with it).
  static PlayerSettings Load(const std::string& folder, std::string* problem = nullptr);
  // Writes the file atomically; false with `error` set when it could not be written.
  bool Save(const std::string& folder, std::string* error) const;

  std::optional<WindowPlace> window;

 private:
  nlohmann::json other_ = nlohmann::json::object();
};
