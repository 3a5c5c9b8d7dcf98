#pragma once

#include <functional>
#include <string>

// The privacy policy page: its address comes from the settings ("privacy_url", which the
// command line and the environment can change) and opens in the system browser. Only an
// absolute http or https address with a host and no control characters or spaces is opened,
// and never through a shell; otherwise the player is told the page cannot be opened.
class PrivacyPage {
 public:
  static constexpr const char* kSetting = "privacy_url";
  static constexpr const char* kMissingPrompt = "隐私政策地址无效";

  using Opener = std::function<void(const std::string& url)>;

  // An address the browser may be handed.
  static bool IsSafeUrl(const std::string& url);
  // Opens the configured page; false (with the prompt) when the address is missing or unsafe.
  static bool Open();
  // How an accepted address is opened (SDL_OpenURL unless set; tests record it).
  static void SetOpener(Opener opener);
};
