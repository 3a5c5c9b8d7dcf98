#pragma once

#include <functional>
#include <memory>
#include <string>

class Bundle;

// One asynchronous bundle request, the way the host's bundle loader makes it: a packaged file
// (a path) or a download (an http/https address). Unlike the host loader, a failure is
// reported too, so the loading screen can offer a retry instead of waiting for ever.
// Both callbacks come on the main thread, on a later frame; exactly one of them runs.
class BundleRequest {
 public:
  using Loaded = std::function<void(std::shared_ptr<Bundle>)>;
  using Failed = std::function<void(const std::string& reason)>;

  // `name` is the bundle's name in messages ("role"); `address` a path or a URL.
  static void Send(const std::string& name, const std::string& address, Loaded onLoaded,
                   Failed onFailed);

  static bool IsUrl(const std::string& address);
  // base + path with exactly one '/' between them; empty when there is no base.
  static std::string JoinUrl(const std::string& base, const std::string& path);
};
