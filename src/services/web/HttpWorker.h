#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

// One section of a multipart form. A section with a file name is sent as a file.
struct HttpFormSection {
  std::string name;
  std::string data;
  std::string fileName;
};

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Post;
  std::string url;
  // Raw body and its content type; ignored when `form` has sections.
  std::string body;
  std::string contentType;
  std::vector<HttpFormSection> form;
  // The largest answer taken; a longer one (or an endless one) is cut off and fails. The
  // default leaves room for a resource bundle; the game server's calls ask for far less.
  size_t maxAnswerBytes = kDefaultMaxAnswerBytes;
  // Parse the answer as JSON on the worker thread, into HttpResponse::json.
  bool parseJson = false;

  static constexpr size_t kDefaultMaxAnswerBytes = 64u << 20;
};

struct HttpResponse {
  // True when the transfer finished and the server answered with a 2xx status.
  bool ok = false;
  long status = 0;
  std::string body;
  // The transfer error text when there was no answer at all (or it was too large).
  std::string error;
  // With HttpRequest::parseJson: the parsed answer, discarded when it is not JSON.
  nlohmann::json json = nlohmann::json(nlohmann::json::value_t::discarded);
};

// Runs HTTP requests on one background thread (curl multi), so the frame loop never waits for
// the network. Each answer is handed to its callback on the main thread through the main-thread
// task queue, in the order the answers arrive. Only http and https addresses are fetched.
class HttpWorker {
 public:
  using Done = std::function<void(const HttpResponse&)>;

  static HttpWorker& Instance();
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // Queues the request and returns at once. `done` (may be empty) runs on the main thread.
  void Send(HttpRequest request, Done done);

  // Connect and total time-outs of requests sent from now on (defaults 5 s and 15 s).
  void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
  void ResetTimeouts();

  // Requests sent and not yet answered (an answer counts once its callback is queued).
  size_t InFlight() const;
  // Blocks until nothing is in flight; the answers are then waiting in the main-thread queue.
  void WaitIdle();
  // Drops unfinished requests (no callbacks) and joins the thread. Send starts it again.
  void Shutdown();

 private:
  HttpWorker();
  void Run();

  struct Pending {
    HttpRequest request;
    Done done;
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds totalTimeout;
  };

  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::deque<Pending> incoming_;
  // The browser build's worker (services/web/browser) has no thread and no curl of its own.
  [[maybe_unused]] size_t inFlight_ = 0;
  [[maybe_unused]] bool stopping_ = false;
  std::chrono::milliseconds connectTimeout_;
  std::chrono::milliseconds totalTimeout_;
  [[maybe_unused]] void* multi_ = nullptr;  // CURLM*, owned by the worker
  std::thread thread_;
};
