#include "app/HostBridge.h"

#include "core/settings/Settings.h"
#include "save/HostFileSystem.h"
#include "services/host/MiniGameHost.h"

namespace HostBridge {

void ApplyLaunchSetting() {
  MiniGameHost::Instance().SetLaunchOptions(
      MiniGameHost::LaunchOptionsFor(Settings::Instance().Get("launch_location")));
}

void OnShow(std::function<void(const nlohmann::json&)> callback) {
  MiniGameHost::Instance().onShow(std::move(callback));
}

void EmitShow() { MiniGameHost::Instance().EmitShow(); }

std::unique_ptr<HostFileSystem> MakeFileSystem() {
  auto host = std::make_unique<CallbackHostFileSystem>();
  host->onExists = [](const std::string& path) { return MiniGameHost::Instance().existsSync(path); };
  host->onRead = [](const std::string& path) { return MiniGameHost::Instance().readFileSync(path); };
  host->onWrite = [](const std::string& path, const std::string& text) {
    return MiniGameHost::Instance().writeFileSync(path, text);
  };
  return host;
}

void ResetHost() { MiniGameHost::Instance().Reset(); }

}  // namespace HostBridge
