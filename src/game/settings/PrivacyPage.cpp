#include "game/settings/PrivacyPage.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cctype>

#include "core/settings/Settings.h"
#include "core/state/GameContext.h"
#include "core/tools/PromptSink.h"

namespace {
// How one game opens the page (tests put a recorder here).
struct OpenerSlot {
  // SDL starts the desktop's URL handler directly with the address as its one argument.
  PrivacyPage::Opener opener = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) spdlog::warn("cannot open {}: {}", url, SDL_GetError());
  };
};

PrivacyPage::Opener& CurrentOpener() { return GameContext::Current().part<OpenerSlot>().opener; }

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))) != prefix[i])
      return false;
  return true;
}
}  // namespace

bool PrivacyPage::IsSafeUrl(const std::string& url) {
  if (url.size() > 2048) return false;
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // control characters and spaces
  // A host must follow the scheme.
  const size_t hostEnd = url.find_first_of("/?#", rest);
  const std::string host =
      url.substr(rest, hostEnd == std::string::npos ? std::string::npos : hostEnd - rest);
  return !host.empty() && host[0] != '@' && host[0] != ':';
}

bool PrivacyPage::Open() {
  const std::string url = Settings::Instance().Get(kSetting);
  if (!IsSafeUrl(url)) {
    spdlog::warn("the privacy page address is missing or not an http(s) address");
    PromptSink::Get().ShowText(kMissingPrompt);
    return false;
  }
  if (CurrentOpener()) CurrentOpener()(url);
  return true;
}

void PrivacyPage::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }
