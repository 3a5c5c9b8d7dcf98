/*
 * Passes the start-up's calls on to the one MiniGameHost and holds the accelerometer source given
 * to it. The host switches that source on and off through Start and Stop; PumpAccelerometer then
 * delivers one reading per call. Before ConnectAccelerometer there is no source, and pumping does
 * nothing.
 */
#include "app/HostBridge.h"

#include "core/settings/Settings.h"
#include "engine/input/Acceleration.h"
#include "save/HostFileSystem.h"
#include "services/host/HostAccelerometerSource.h"
#include "services/host/MiniGameHost.h"

namespace {

// The listener is also the on/off state: Stop clears it, and Pump then returns without reading the
// sensor.
class EngineAccelerometer final : public HostAccelerometerSource {
 public:
  void Start(Listener listener) override { listener_ = std::move(listener); }
  void Stop() override { listener_ = nullptr; }
  bool Listening() const { return listener_ != nullptr; }
  void Pump() const {
    if (!listener_) return;
    const auto v = Accelerometer::Current();
    listener_(Vec3{v.x, v.y, v.z});
  }

 private:
  Listener listener_;
};

std::shared_ptr<EngineAccelerometer>& Connected() {
  static std::shared_ptr<EngineAccelerometer> source;
  return source;
}

}  // namespace

namespace HostBridge {

// A second call replaces the source with a new one that has no listener, so readings stop until
// Start is called on it.
void ConnectAccelerometer() {
  Connected() = std::make_shared<EngineAccelerometer>();
  MiniGameHost::Instance().SetAccelerationSource(Connected());
}

bool AccelerometerListening() { return Connected() && Connected()->Listening(); }

void PumpAccelerometer() {
  if (Connected()) Connected()->Pump();
}

void ApplyLaunchSetting() {
  MiniGameHost::Instance().SetLaunchOptions(
      MiniGameHost::LaunchOptionsFor(Settings::Instance().Get("launch_location")));
}

void OnShow(std::function<void(const nlohmann::json&)> callback) {
  MiniGameHost::Instance().onShow(std::move(callback));
}

void EmitShow() { MiniGameHost::Instance().EmitShow(); }

// The callbacks capture nothing and look the host up at each call, so the file system holds no
// pointer to it.
std::unique_ptr<HostFileSystem> MakeFileSystem() {
  auto host = std::make_unique<CallbackHostFileSystem>();
  host->onExists = [](const std::string& path) {
    return MiniGameHost::Instance().existsSync(path);
  };
  host->onRead = [](const std::string& path) {
    return MiniGameHost::Instance().readFileSync(path);
  };
  host->onWrite = [](const std::string& path, const std::string& text) {
    return MiniGameHost::Instance().writeFileSync(path, text);
  };
  return host;
}

void ResetHost() { MiniGameHost::Instance().Reset(); }

}  // namespace HostBridge
