#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/web/HttpWorker.h"

// The game server client: POST requests in the background, JSON answers back on the main thread.
// A request that fails (no connection, time-out, error status, an answer that is not JSON) makes
// no callback and no retry.
class PhpWeb {
 public:
  using ActionResult = std::function<void(const nlohmann::json&)>;

  // POSTs `jsonData` as UTF-8 JSON ("application/json").
  static void Post(const std::string& serverURL, const nlohmann::json& jsonData,
                   ActionResult actionResult = nullptr);
  // POSTs a multipart form made of `lstformData`.
  static void Post(const std::string& serverURL, std::vector<HttpFormSection> lstformData,
                   ActionResult actionResult = nullptr);

  // The JSON text sent for `value`; text that is not valid UTF-8 is replaced, never thrown on.
  static std::string ToBody(const nlohmann::json& value);

 private:
  static HttpWorker::Done Answer(ActionResult actionResult);
};
