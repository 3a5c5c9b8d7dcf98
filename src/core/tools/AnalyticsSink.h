#pragma once

#include <string>

// Where analytics events ("yd_3", "lixian_2") go. The services layer installs the web client;
// until then they go nowhere. Callers check that the server address is set before sending.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void send(const std::string& eventName) = 0;

  static AnalyticsSink& Get();
  // Installs a sink (not owned); nullptr restores the silent default.
  static void Set(AnalyticsSink* sink);
};
