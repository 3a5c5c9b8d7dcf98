#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The build settings: platform type, server addresses, SDK ids, the save key, the privacy page.
// Defaults come from assets/settings.json; each can be overridden from the environment
// (PETNEST_<KEY> in upper case, e.g. PETNEST_SERVER_URL) and then from the command line.
class Settings {
 public:
  // Every key the game knows, with whether it is secret (never logged or shown).
  struct Key {
    const char* name;
    bool secret;
  };
  static const std::vector<Key>& Keys();
  static bool IsSecret(const std::string& key);

  // Reads the defaults file. An unreadable file or a value that is not a string is an error
  // naming the file and the key; unknown keys are errors too, so a typo does not pass unseen.
  static std::optional<Settings> Load(const std::string& path, std::string* error);
  // Applies PETNEST_<KEY> variables from `getenv`.
  void ApplyEnvironment(const std::function<const char*(const char*)>& getenv);
  // Sets one value; false for an unknown key.
  bool Set(const std::string& key, const std::string& value);
  std::string Get(const std::string& key) const;
  bool GetBool(const std::string& key) const;

  // "key = value" lines for the log, secrets masked.
  std::vector<std::string> Describe() const;

  // The process-wide settings, filled at start-up.
  static Settings& Instance();

 private:
  std::map<std::string, std::string> values_;
};
