/*
 * Builds POST requests for the game server and routes their answers back to callers. Both Post
 * overloads end in Send, which applies the consent check and the answer limit before handing the
 * request to HttpWorker. CreateUser and Dadian use the JSON overload, and the id that
 * OnCreateUserAnswer stores is the one later Dadian events carry.
 */
#include "services/web/PhpWeb.h"

#include <algorithm>

#include "core/state/GameManager.h"
#include "core/tools/AnalyticsSink.h"

std::string PhpWeb::ToBody(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

HttpWorker::Done PhpWeb::Answer(ActionResult actionResult) {
  // An empty result gives an empty Done, which the worker takes as no callback.
  if (!actionResult) return nullptr;
  return [actionResult = std::move(actionResult)](const HttpResponse& response) {
    if (!response.ok || response.json.is_discarded()) return;
    actionResult(response.json);
  };
}

namespace {
std::function<bool()>& ConsentCheck() {
  static std::function<bool()> check;
  return check;
}
}  // namespace

void PhpWeb::SetConsentCheck(std::function<bool()> check) { ConsentCheck() = std::move(check); }

void PhpWeb::Send(HttpRequest request, ActionResult actionResult) {
  // Checked at the moment of sending: a request refused here is gone, not held for a later yes.
  if (ConsentCheck() && !ConsentCheck()()) return;  // the player has not agreed
  request.maxAnswerBytes = kMaxAnswerBytes;
  // Must be read before the next line moves actionResult away; without a callback nothing is
  // parsed.
  request.parseJson = static_cast<bool>(actionResult);
  HttpWorker::Instance().Send(std::move(request), Answer(std::move(actionResult)));
}

void PhpWeb::Post(const std::string& serverURL, const nlohmann::json& jsonData,
                  ActionResult actionResult) {
  HttpRequest request;
  request.url = serverURL;
  request.body = ToBody(jsonData);
  request.contentType = "application/json";
  Send(std::move(request), std::move(actionResult));
}

void PhpWeb::Post(const std::string& serverURL, std::vector<HttpFormSection> lstformData,
                  ActionResult actionResult) {
  HttpRequest request;
  request.url = serverURL;
  request.form = std::move(lstformData);
  Send(std::move(request), std::move(actionResult));
}

void PhpWeb::CreateUser() {
  const GameManager& gm = GameManager::Instance();
  if (gm.uuid || GameManager::dadianurl.empty()) return;
  Post(GameManager::dadianurl + kCreateUserPath, nlohmann::json::object(), &OnCreateUserAnswer);
}

void PhpWeb::OnCreateUserAnswer(const nlohmann::json& answer) {
  if (!answer.is_object()) return;
  const auto code = answer.find("code");
  // The type test refuses "1" and 1.0; only the integer 1 passes.
  if (code == answer.end() || !code->is_number_integer() || *code != 1) return;
  const auto data = answer.find("data");
  if (data == answer.end() || !data->is_object()) return;
  const auto uuid = data->find("uuid");
  if (uuid == data->end() || !uuid->is_string()) return;
  const std::string& id = uuid->get_ref<const std::string&>();
  // Characters, not bytes: a UTF-8 lead byte starts each one.
  const auto length = std::count_if(
      id.begin(), id.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  // For "é" (bytes C3 A9) only C3 is counted, as A9 & C0 is 80, so 64 such letters pass at 128
  // bytes.
  if (length == 0 || static_cast<size_t>(length) > kMaxPlayerIdLength) return;
  GameManager& gm = GameManager::Instance();
  gm.uuid = uuid->get<std::string>();
  gm.markChanged(SaveRecord::Base);
}

void PhpWeb::Dadian(const std::string& type) {
  if (GameManager::dadianurl.empty()) return;
  const GameManager& gm = GameManager::Instance();
  nlohmann::json body = nlohmann::json::object();
  // Before an id is stored the event still goes out, with a null "uuid".
  body["uuid"] = gm.uuid ? nlohmann::json(*gm.uuid) : nlohmann::json(nullptr);
  body["type"] = type;
  Post(GameManager::dadianurl + kDadianPath, body);
}

namespace {
class WebAnalytics final : public AnalyticsSink {
 public:
  void send(const std::string& eventName) override { PhpWeb::Dadian(eventName); }
};
}  // namespace

void PhpWeb::InstallAnalytics() {
  // The sink is handed over by address, so it has to outlive this call.
  static WebAnalytics sink;
  AnalyticsSink::Set(&sink);
}
