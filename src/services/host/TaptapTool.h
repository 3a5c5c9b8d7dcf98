#pragma once

#include <memory>
#include <string>

// Options of the game store SDK. The token and the public key are secrets: never logged.
struct TapSdkOptions {
  enum class Region { China, Global };
  std::string clientId;
  std::string clientToken;
  Region region = Region::China;
  std::string clientPublicKey;
  int screenOrientation = 0;
};

// The game store SDK: started once, nothing else of it is used.
class GameStoreSdk {
 public:
  virtual ~GameStoreSdk() = default;
  virtual void Init(const TapSdkOptions& options) = 0;
};

// The desktop store: remembers the options and logs that it started.
class DesktopGameStore final : public GameStoreSdk {
 public:
  void Init(const TapSdkOptions& options) override;
  const TapSdkOptions& options() const { return options_; }
  bool started() const { return started_; }

 private:
  TapSdkOptions options_;
  bool started_ = false;
};

class TaptapTool {
 public:
  // Starts the store SDK: client id and token as given, region China, the client public key
  // from the settings, screen orientation 0.
  static void initDB(const std::string& ClientID, const std::string& ClientToken);
  // initDB with the client id and token from the settings.
  static void initDB();

  // The SDK behind it (a DesktopGameStore by default).
  static void SetSdk(std::shared_ptr<GameStoreSdk> sdk);
  static GameStoreSdk& Sdk();
};
