/*
 * Keeps the build settings as text in one map, restricted to a fixed list of known keys. Load()
 * fills a fresh object from JSON, then ApplyEnvironment() and Set() overwrite single entries, so
 * the last writer wins and the calls must run in that order. Reading never fails: a key without a
 * value gives empty text.
 */
#include "core/settings/Settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

const std::vector<Settings::Key>& Settings::Keys() {
  static const std::vector<Key> keys = {
      {"platform_type", false},    {"server_url", false},        {"asset_server_url", false},
      {"crash_upload_url", false}, {"ad_app_id", false},         {"ad_placement_id", false},
      {"store_client_id", false},  {"store_client_token", true}, {"store_public_key", true},
      {"save_key", true},          {"privacy_url", false},       {"debug", false},
      {"data_dir", false},         {"launch_location", false},
  };
  return keys;
}

bool Settings::IsSecret(const std::string& key) {
  for (const auto& k : Keys()) {
    if (key == k.name) return k.secret;
  }
  return false;
}

namespace {
bool Known(const std::string& key) {
  const auto& keys = Settings::Keys();
  return std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return key == k.name; });
}
}  // namespace

std::optional<Settings> Settings::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "settings: cannot read " + path;
    return std::nullopt;
  }
  // With exceptions switched off, malformed text yields a discarded value, which is not an object,
  // so the check below reports syntax errors too.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    if (error) *error = "settings: " + path + " is not a JSON object";
    return std::nullopt;
  }
  Settings settings;
  for (const auto& [key, value] : doc.items()) {
    if (!Known(key)) {
      if (error) *error = "settings: " + path + ": unknown key \"" + key + "\"";
      return std::nullopt;
    }
    if (!value.is_string()) {
      if (error) *error = "settings: " + path + ": \"" + key + "\" must be a string";
      return std::nullopt;
    }
    // Values gather in a local object, so a bad entry further on returns nothing rather than
    // half-filled settings.
    settings.values_[key] = value.get<std::string>();
  }
  return settings;
}

void Settings::ApplyEnvironment(const std::function<const char*(const char*)>& getenv) {
  for (const auto& k : Keys()) {
    std::string var = "PETNEST_";
    for (const char* c = k.name; *c; ++c) var += static_cast<char>(std::toupper(*c));
    // A null result keeps the earlier value, while a variable that is set but empty replaces it
    // with empty text.
    if (const char* value = getenv(var.c_str())) values_[k.name] = value;
  }
}

bool Settings::Set(const std::string& key, const std::string& value) {
  if (!Known(key)) return false;
  values_[key] = value;
  return true;
}

std::string Settings::Get(const std::string& key) const {
  auto found = values_.find(key);
  return found == values_.end() ? std::string() : found->second;
}

bool Settings::GetBool(const std::string& key) const {
  const std::string v = Get(key);
  // The match is exact and case-sensitive: "true" is on, but "True", "2" and a missing key are
  // off.
  return v == "1" || v == "true" || v == "yes" || v == "on";
}

std::vector<std::string> Settings::Describe() const {
  std::vector<std::string> lines;
  for (const auto& k : Keys()) {
    const std::string v = Get(k.name);
    // An empty secret prints as empty, so the log still shows whether it was set.
    lines.push_back(std::string(k.name) + " = " + (k.secret && !v.empty() ? "(set)" : v));
  }
  return lines;
}

Settings& Settings::Instance() {
  static Settings settings;
  return settings;
}
