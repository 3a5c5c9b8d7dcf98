/*
 * Turns page parameters into launch options by rewriting each one as command-line words and
 * letting ParseCommandLine judge it alone. Those that pass are collected, at most one per name,
 * and parsed together in a final run that yields the options. The others become refusal lines and
 * never reach that run.
 */
#include "app/PageSettings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<const char*, 6> kNames = {"platform", "server", "asset-server",
                                               "debug",    "clock",  "seed"};

// The command line's own message, first line only, without the program's usage text.
std::string FirstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? "not accepted" : line;
}

}  // namespace

PageSettings ReadPageSettings(const std::vector<std::string>& parameters) {
  PageSettings page;
  std::vector<std::pair<std::string, std::vector<std::string>>> accepted;  // the last one counts
  for (const std::string& parameter : parameters) {
    // The split is at the first equals sign, so a value may itself contain one.
    const size_t equals = parameter.find('=');
    const std::string name = parameter.substr(0, equals);
    const bool known =
        std::find(kNames.begin(), kNames.end(), name) != kNames.end() && !name.empty();
    std::vector<std::string> option{"--" + name};
    // "seed=7" becomes the words "--seed" and "7". For debug the value is never added: "debug=1"
    // gives just "--debug", and "debug=0" is refused below.
    if (name != "debug" && equals != std::string::npos)
      option.push_back(parameter.substr(equals + 1));
    const bool switchWithValue =
        name == "debug" && equals != std::string::npos && parameter.substr(equals + 1) != "1";
    CommandLineResult alone;
    if (known && !switchWithValue) {
      std::vector<const char*> argv{"petnest"};
      for (const std::string& word : option) argv.push_back(word.c_str());
      alone = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    if (!known || switchWithValue || alone.exit) {
      const std::string why = !known            ? "not a page setting"
                              : switchWithValue ? "a switch takes no value"
                                                : FirstLine(alone.output);
      page.refused.push_back("页面参数 " + parameter + " 无效（" + why + "），已使用默认设置");
      continue;
    }
    // A repeated name drops its earlier entry: "seed=1" followed by "seed=2" leaves only 2.
    std::erase_if(accepted, [&](const auto& earlier) { return earlier.first == name; });
    accepted.emplace_back(name, std::move(option));
  }
  // argv points into the strings held by `accepted`, so that list must not change until the parse
  // has returned.
  std::vector<const char*> argv{"petnest"};
  for (const auto& [name, words] : accepted) {
    for (const std::string& word : words) argv.push_back(word.c_str());
  }
  page.options = ParseCommandLine(static_cast<int>(argv.size()), argv.data()).options;
  return page;
}
