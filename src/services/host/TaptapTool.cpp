/*
 * Starts the game store SDK through one shared, replaceable instance. The initDB overload without
 * arguments reads its values from the settings and calls the other, which fills in the options and
 * hands them to whatever Sdk() returns.
 */
#include "services/host/TaptapTool.h"

#include <spdlog/spdlog.h>

#include "core/settings/Settings.h"

namespace {
// A static inside a function is built on first use, so it is ready even for callers that run
// during static initialisation.
std::shared_ptr<GameStoreSdk>& sdk() {
  static std::shared_ptr<GameStoreSdk> s;
  return s;
}
}  // namespace

void DesktopGameStore::Init(const TapSdkOptions& options) {
  options_ = options;
  started_ = true;
  // Only what is not secret: the client id and the shape of the start.
  spdlog::info("游戏商店SDK已启动: client id {}, region {}, orientation {}", options.clientId,
               options.region == TapSdkOptions::Region::China ? "China" : "Global",
               options.screenOrientation);
  if (options.clientToken.empty() || options.clientPublicKey.empty()) {
    spdlog::info("游戏商店SDK: client token or public key not set");
  }
}

void TaptapTool::initDB(const std::string& ClientID, const std::string& ClientToken) {
  TapSdkOptions options;
  options.clientId = ClientID;
  options.clientToken = ClientToken;
  options.region = TapSdkOptions::Region::China;
  options.clientPublicKey = Settings::Instance().Get("store_public_key");
  options.screenOrientation = 0;
  Sdk().Init(options);
}

void TaptapTool::initDB() {
  const Settings& settings = Settings::Instance();
  initDB(settings.Get("store_client_id"), settings.Get("store_client_token"));
}

void TaptapTool::SetSdk(std::shared_ptr<GameStoreSdk> s) { sdk() = std::move(s); }

GameStoreSdk& TaptapTool::Sdk() {
  // SetSdk has to come before initDB, or this default receives the start instead. Setting null
  // brings the default back on the next call.
  if (!sdk()) sdk() = std::make_shared<DesktopGameStore>();
  return *sdk();
}
