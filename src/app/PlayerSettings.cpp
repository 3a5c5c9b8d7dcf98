/*
 * Reads and writes a JSON settings file, treating the window place apart from the other keys. Load
 * takes the window entry out of the document, checks it, and keeps the rest in other_. Save starts
 * from other_ and puts the window back when one is set, so keys unknown here survive a load and
 * save.
 */
#include "app/PlayerSettings.h"

#include <filesystem>

#include "services/host/TextFile.h"

namespace {
std::string PathIn(const std::string& folder) {
  return (std::filesystem::path(folder) / PlayerSettings::kFileName).string();
}

// All four numbers must be present as JSON integers, so a width of 800.0 voids the whole place.
// `maximized` is optional and stays false unless it is a boolean.
std::optional<PlayerSettings::WindowPlace> ReadWindow(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  PlayerSettings::WindowPlace place;
  for (auto [key, field] : {std::pair{"x", &place.x}, std::pair{"y", &place.y},
                            std::pair{"width", &place.width}, std::pair{"height", &place.height}}) {
    auto it = value.find(key);
    if (it == value.end() || !it->is_number_integer()) return std::nullopt;
    const auto n = it->get<int64_t>();
    // Checked while the number is still 64 bits wide, so the cast to int below loses nothing.
    if (n < -100000 || n > 100000) return std::nullopt;
    *field = static_cast<int>(n);
  }
  if (place.width <= 0 || place.height <= 0) return std::nullopt;
  if (auto it = value.find("maximized"); it != value.end() && it->is_boolean())
    place.maximized = it->get<bool>();
  return place;
}
}  // namespace

PlayerSettings PlayerSettings::Load(const std::string& folder, std::string* problem) {
  PlayerSettings settings;
  if (folder.empty()) return settings;
  const std::string path = PathIn(folder);
  const auto text = TextFile::Read(path);
  if (!text) return settings;
  // With exceptions turned off, broken text yields a discarded value. That is not an object, so
  // the next check catches it together with arrays and plain values.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    if (problem) *problem = path + ": not a JSON object; the defaults are used";
    return settings;
  }
  if (auto it = doc.find("window"); it != doc.end()) {
    settings.window = ReadWindow(*it);
    if (!settings.window && problem) *problem = path + ": \"window\" is not a usable place";
    doc.erase(it);
  }
  settings.other_ = std::move(doc);
  return settings;
}

bool PlayerSettings::Save(const std::string& folder, std::string* error) const {
  if (folder.empty()) {
    if (error) *error = "no data folder";
    return false;
  }
  nlohmann::json doc = other_;
  if (window) {
    doc["window"] = {{"x", window->x},
                     {"y", window->y},
                     {"width", window->width},
                     {"height", window->height},
                     {"maximized", window->maximized}};
  }
  return TextFile::Write(PathIn(folder), doc.dump(2) + "\n", error);
}
