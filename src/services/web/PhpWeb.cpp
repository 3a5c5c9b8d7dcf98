#include "services/web/PhpWeb.h"

std::string PhpWeb::ToBody(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

HttpWorker::Done PhpWeb::Answer(ActionResult actionResult) {
  if (!actionResult) return nullptr;
  return [actionResult = std::move(actionResult)](const HttpResponse& response) {
    if (!response.ok) return;
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (answer.is_discarded()) return;
    actionResult(answer);
  };
}

void PhpWeb::Post(const std::string& serverURL, const nlohmann::json& jsonData,
                  ActionResult actionResult) {
  HttpRequest request;
  request.url = serverURL;
  request.body = ToBody(jsonData);
  request.contentType = "application/json";
  HttpWorker::Instance().Send(std::move(request), Answer(std::move(actionResult)));
}

void PhpWeb::Post(const std::string& serverURL, std::vector<HttpFormSection> lstformData,
                  ActionResult actionResult) {
  HttpRequest request;
  request.url = serverURL;
  request.form = std::move(lstformData);
  HttpWorker::Instance().Send(std::move(request), Answer(std::move(actionResult)));
}
