/*
 * Moves HTTP requests from any calling thread to one curl thread and their answers back to the
 * main thread. Send puts a request into a queue guarded by the mutex and wakes the worker. Run
 * takes the queue over, turns each entry into a Transfer, drives them all through one multi handle
 * and queues the callback of each finished one. The in-flight count rises in Send and falls in
 * Run, which is what WaitIdle waits on. Shutdown ends the thread, and the next Send starts a new
 * one.
 */
#include "services/web/HttpWorker.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <map>

#include "core/tasks/MainThreadTaskQueue.h"

namespace {

constexpr std::chrono::milliseconds kConnectTimeout{5000};
constexpr std::chrono::milliseconds kTotalTimeout{15000};

// Everything one transfer owns while curl works on it.
struct Transfer {
  CURL* easy = nullptr;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  HttpWorker::Done done;
  std::string url;
  std::string answer;
  size_t maxAnswer = 0;
  bool parseJson = false;
  bool tooLarge = false;
  // curl keeps pointers to this buffer and to the Transfer itself, so a Transfer must not move in
  // memory while its handle is in use; that is why it lives behind a unique_ptr.
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first because it still refers to the form and the header list.
    if (easy) curl_easy_cleanup(easy);
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
  }
};

size_t CollectAnswer(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Comparing with the room left avoids overflow in a sum, and the room cannot go below zero
  // because the answer never grows past the limit. With a limit of 10 and 8 bytes held, 3 more are
  // refused and 2 are taken.
  if (n > t->maxAnswer - t->answer.size()) {
    // Past the limit: returning short makes curl end the transfer as failed.
    t->tooLarge = true;
    return 0;
  }
  t->answer.append(data, n);
  return n;
}

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

HttpWorker& HttpWorker::Instance() {
  // Built before the worker and therefore destroyed after it, since the worker's destructor still
  // uses curl.
  static CurlGlobal global;
  static HttpWorker worker;
  return worker;
}

HttpWorker::HttpWorker() : connectTimeout_(kConnectTimeout), totalTimeout_(kTotalTimeout) {}

HttpWorker::~HttpWorker() { Shutdown(); }

void HttpWorker::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  std::lock_guard lock(mutex_);
  connectTimeout_ = connect;
  totalTimeout_ = total;
}

void HttpWorker::ResetTimeouts() { SetTimeouts(kConnectTimeout, kTotalTimeout); }

void HttpWorker::Send(HttpRequest request, Done done) {
  std::lock_guard lock(mutex_);
  // The time-outs are copied into the entry, so changing them later leaves queued requests as they
  // were.
  incoming_.push_back({std::move(request), std::move(done), connectTimeout_, totalTimeout_});
  ++inFlight_;
  if (!thread_.joinable()) {
    // The multi handle has to exist before the thread starts, because Run reads it once at its
    // beginning without the lock.
    multi_ = curl_multi_init();
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
  }
  // Cuts the worker's poll short; otherwise a new request could wait up to a second when nothing
  // else is going on.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

size_t HttpWorker::InFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

void HttpWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return inFlight_ == 0; });
}

void HttpWorker::Shutdown() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    stopping_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The thread is moved out so that it can be joined without the mutex. Run needs that mutex to
    // see stopping_ and to finish its counting, so joining under the lock would deadlock.
    worker = std::move(thread_);
  }
  worker.join();
  std::lock_guard lock(mutex_);
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  multi_ = nullptr;
  stopping_ = false;
}

namespace {

std::unique_ptr<Transfer> StartTransfer(HttpRequest& request, HttpWorker::Done done,
                                        std::chrono::milliseconds connectTimeout,
                                        std::chrono::milliseconds totalTimeout) {
  auto t = std::make_unique<Transfer>();
  t->done = std::move(done);
  t->url = request.url;
  t->maxAnswer = request.maxAnswerBytes;
  t->parseJson = request.parseJson;
  t->easy = curl_easy_init();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for time-outs, which does not suit a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "petnest");
  // An answer announced as larger than the limit is refused before it is read.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxAnswerBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CollectAnswer);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

  if (request.method == HttpRequest::Method::Get) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    return t;
  }
  // Large bodies would otherwise wait for a "100 Continue" that small servers never send.
  t->headers = curl_slist_append(t->headers, "Expect:");
  if (!request.form.empty()) {
    t->mime = curl_mime_init(e);
    for (const auto& section : request.form) {
      curl_mimepart* part = curl_mime_addpart(t->mime);
      curl_mime_name(part, section.name.c_str());
      // curl copies the bytes, as it must: the request is gone after this round of Run, while the
      // transfer goes on.
      curl_mime_data(part, section.data.data(), section.data.size());
      if (!section.fileName.empty()) curl_mime_filename(part, section.fileName.c_str());
    }
    curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
  } else {
    if (!request.contentType.empty()) {
      t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
    }
    // The size has to be set before the copy below, which then takes exactly that many bytes.
    // Without it curl would measure the text itself and stop at the first zero byte.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  return t;
}

}  // namespace

void HttpWorker::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Transfer>> active;

  for (;;) {
    std::deque<Pending> fresh;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      // Swapping keeps the lock short: the transfers are set up without it, so Send does not wait
      // for curl.
      fresh.swap(incoming_);
    }
    for (auto& p : fresh) {
      auto t = StartTransfer(p.request, std::move(p.done), p.connectTimeout, p.totalTimeout);
      curl_multi_add_handle(multi, t->easy);
      active.emplace(t->easy, std::move(t));
    }

    int running = 0;
    curl_multi_perform(multi, &running);

    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto found = active.find(msg->easy_handle);
      if (found == active.end()) continue;
      std::unique_ptr<Transfer> t = std::move(found->second);
      active.erase(found);
      curl_multi_remove_handle(multi, t->easy);

      HttpResponse response;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &response.status);
      if (msg->data.result == CURLE_OK) {
        // An HTTP error is still a finished transfer: a 404 leaves ok false but keeps its status
        // and body, with an empty error. Redirects are not followed, so a 302 ends the same way.
        response.ok = response.status >= 200 && response.status < 300;
        response.body = std::move(t->answer);
        // Parsed here, so a large answer never stalls a frame.
        if (response.ok && t->parseJson)
          response.json = nlohmann::json::parse(response.body, nullptr, false);
      } else if (t->tooLarge || msg->data.result == CURLE_FILESIZE_EXCEEDED) {
        // Covers both ways to exceed the limit: a size announced by the server, and bytes counted
        // by CollectAnswer when none was announced.
        response.error = "answer larger than " + std::to_string(t->maxAnswer) + " bytes";
      } else {
        response.error = t->errorText[0] ? t->errorText : curl_easy_strerror(msg->data.result);
      }
      if (!response.ok) {
        // Debug only: an error entry would go to the crash log, which uploads over this worker.
        spdlog::debug("http: {} failed (status {}, {})", t->url, response.status, response.error);
      }
      if (t->done) {
        // Queued before the count drops, so once WaitIdle returns the callbacks are already in the
        // main-thread queue.
        MainThreadTaskQueue::EnqueueTask(
            [done = std::move(t->done), r = std::move(response)] { done(r); });
      }
      std::lock_guard lock(mutex_);
      --inFlight_;
      if (inFlight_ == 0) idle_.notify_all();
    }

    // Sleeps until a socket is ready, curl's own timer is due or a wakeup arrives, for one second
    // at most.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  // Stopping: unfinished requests end without an answer.
  for (auto& [easy, t] : active) curl_multi_remove_handle(multi, easy);
  std::lock_guard lock(mutex_);
  // Both groups were counted by Send, and the sizes must be read before the containers are
  // cleared. With 2 running and 1 still queued, a count of 3 goes to 0.
  inFlight_ -= active.size() + incoming_.size();
  active.clear();
  incoming_.clear();
  idle_.notify_all();
}
