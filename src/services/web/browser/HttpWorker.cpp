// The browser build sends HTTP through the browser itself (emscripten_fetch): no thread, the
// browser runs the transfer and calls back on the main thread between frames, and the answer
// goes through the main-thread task queue as the native worker's answers do.
#include "services/web/HttpWorker.h"

#include <emscripten/fetch.h>
#include <spdlog/spdlog.h>

#include <cstring>

#include "core/tasks/MainThreadTaskQueue.h"

namespace {

constexpr std::chrono::milliseconds kConnectTimeout{5000};
constexpr std::chrono::milliseconds kTotalTimeout{15000};

// Everything one transfer owns while the browser works on it.
struct Transfer {
  HttpWorker::Done done;
  std::string url;
  std::string body;
  std::vector<std::string> headerTexts;
  std::vector<const char*> headers;  // name, value, ..., null
  size_t maxAnswer = 0;
  bool parseJson = false;
  unsigned generation = 0;
};

// Shutdown drops what is in flight: answers of an older generation make no callback.
unsigned g_generation = 0;
size_t g_inFlight = 0;

bool IsHttp(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A multipart body whose boundary occurs in none of the sections.
std::string MultipartBody(const std::vector<HttpFormSection>& form, std::string* boundary) {
  *boundary = "petnest-form-boundary";
  for (bool clash = true; clash;) {
    clash = false;
    for (const auto& s : form) clash = clash || s.data.find(*boundary) != std::string::npos;
    if (clash) *boundary += "-x";
  }
  std::string body;
  for (const auto& s : form) {
    body += "--" + *boundary + "\r\nContent-Disposition: form-data; name=\"" + s.name + "\"";
    if (!s.fileName.empty()) {
      body += "; filename=\"" + s.fileName + "\"\r\nContent-Type: application/octet-stream";
    }
    body += "\r\n\r\n" + s.data + "\r\n";
  }
  return body + "--" + *boundary + "--\r\n";
}

void Finish(emscripten_fetch_t* fetch, bool transferred) {
  std::unique_ptr<Transfer> t(static_cast<Transfer*>(fetch->userData));
  if (t->generation != g_generation) {
    emscripten_fetch_close(fetch);
    return;
  }
  HttpResponse response;
  response.status = fetch->status;
  if (fetch->numBytes > t->maxAnswer) {
    response.error = "answer larger than " + std::to_string(t->maxAnswer) + " bytes";
  } else if (transferred || fetch->status != 0) {
    response.ok = fetch->status >= 200 && fetch->status < 300;
    response.body.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
    if (response.ok && t->parseJson)
      response.json = nlohmann::json::parse(response.body, nullptr, false);
  } else {
    response.error = fetch->statusText[0] ? fetch->statusText : "network error";
  }
  emscripten_fetch_close(fetch);
  if (!response.ok) {
    // Debug only: an error entry would go to the crash log, which uploads over this worker.
    spdlog::debug("http: {} failed (status {}, {})", t->url, response.status, response.error);
  }
  if (t->done) {
    MainThreadTaskQueue::EnqueueTask(
        [done = std::move(t->done), r = std::move(response)] { done(r); });
  }
  if (g_inFlight > 0) --g_inFlight;
}

void Succeeded(emscripten_fetch_t* fetch) { Finish(fetch, true); }
void Failed(emscripten_fetch_t* fetch) { Finish(fetch, false); }

}  // namespace

HttpWorker& HttpWorker::Instance() {
  static HttpWorker worker;
  return worker;
}

HttpWorker::HttpWorker() : connectTimeout_(kConnectTimeout), totalTimeout_(kTotalTimeout) {}

HttpWorker::~HttpWorker() { Shutdown(); }

void HttpWorker::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  connectTimeout_ = connect;  // the browser sets no connect time-out of its own
  totalTimeout_ = total;
}

void HttpWorker::ResetTimeouts() { SetTimeouts(kConnectTimeout, kTotalTimeout); }

size_t HttpWorker::InFlight() const { return g_inFlight; }

// The main thread cannot wait for the browser: answers arrive between frames.
void HttpWorker::WaitIdle() {}

void HttpWorker::Shutdown() {
  ++g_generation;
  g_inFlight = 0;
}

void HttpWorker::Run() {}

void HttpWorker::Send(HttpRequest request, Done done) {
  if (!IsHttp(request.url)) {
    HttpResponse refused;
    refused.error = "only http and https addresses are fetched";
    if (done)
      MainThreadTaskQueue::EnqueueTask([done = std::move(done), refused] { done(refused); });
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->done = std::move(done);
  t->url = request.url;
  t->maxAnswer = request.maxAnswerBytes;
  t->parseJson = request.parseJson;
  t->generation = g_generation;

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &Succeeded;
  attr.onerror = &Failed;
  attr.timeoutMSecs = static_cast<unsigned long>(totalTimeout_.count());
  if (request.method == HttpRequest::Method::Get) {
    std::strcpy(attr.requestMethod, "GET");
  } else {
    std::strcpy(attr.requestMethod, "POST");
    std::string type = request.contentType;
    if (!request.form.empty()) {
      std::string boundary;
      t->body = MultipartBody(request.form, &boundary);
      type = "multipart/form-data; boundary=" + boundary;
    } else {
      t->body = std::move(request.body);
    }
    if (!type.empty()) t->headerTexts = {"Content-Type", type};
    attr.requestData = t->body.data();
    attr.requestDataSize = t->body.size();
  }
  for (const auto& text : t->headerTexts) t->headers.push_back(text.c_str());
  t->headers.push_back(nullptr);
  if (t->headers.size() > 1) attr.requestHeaders = t->headers.data();
  ++g_inFlight;
  const std::string url = t->url;
  attr.userData = t.release();
  emscripten_fetch(&attr, url.c_str());
}
