#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/web/HttpWorker.h"

// The game server client: POST requests in the background, JSON answers back on the main thread.
// A request that fails (no connection, time-out, error status, an answer larger than
// kMaxAnswerBytes, an answer that is not JSON) makes no callback and no retry. Answers are
// parsed on the worker thread.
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

  // Far more than any answer of these calls holds.
  static constexpr size_t kMaxAnswerBytes = 256u << 10;
  // The longest player id taken from the server, in characters.
  static constexpr size_t kMaxPlayerIdLength = 64;

  static constexpr const char* kCreateUserPath = "api/mini_game/createUser";
  static constexpr const char* kDadianPath = "api/mini_game/dadian";

  // Asks the server for a player id when none is stored and the server address is set.
  static void CreateUser();
  // The user-creation answer: "code" 1 stores "data"."uuid" as the player id, refreshes the base
  // save record and writes the save; any other answer (an id longer than kMaxPlayerIdLength
  // too) changes nothing.
  static void OnCreateUserAnswer(const nlohmann::json& answer);
  // Sends the analytics event {"uuid", "type"} when the server address is set; no answer.
  static void Dadian(const std::string& type);
  // Makes the web client the core's analytics sink.
  static void InstallAnalytics();
  // Asked before every request (user creation, analytics, uploads): false drops the request,
  // nothing is sent. With none installed every request goes.
  static void SetConsentCheck(std::function<bool()> check);

 private:
  static HttpWorker::Done Answer(ActionResult actionResult);
  static void Send(HttpRequest request, ActionResult actionResult);
};
