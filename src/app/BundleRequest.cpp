/*
 * Fetches one bundle from a file or over HTTP and hands the outcome to one of two callbacks. Send
 * sorts the address into empty, path or URL, and all three routes end in the same finish closure,
 * which picks the callback by whether a bundle exists. The empty and path routes answer through
 * MainThreadTaskQueue, the URL route from HttpWorker's response callback.
 */
#include "app/BundleRequest.h"

#include <utility>
#include <vector>

#include "core/tasks/MainThreadTaskQueue.h"
#include "engine/resources/Bundle.h"
#include "services/web/HttpWorker.h"

bool BundleRequest::IsUrl(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

std::string BundleRequest::JoinUrl(const std::string& base, const std::string& path) {
  if (base.empty()) return std::string();
  // Slashes are trimmed on both sides of the joint, so "base//" and "/a.ab" give "base/a.ab".
  std::string b = base;
  while (!b.empty() && b.back() == '/') b.pop_back();
  size_t start = 0;
  while (start < path.size() && path[start] == '/') ++start;
  return b + "/" + path.substr(start);
}

void BundleRequest::Send(const std::string& name, const std::string& address, Loaded onLoaded,
                         Failed onFailed) {
  // Either callback may be empty; its outcome is then dropped.
  auto finish = [onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)](
                    std::shared_ptr<Bundle> bundle, const std::string& error) {
    if (bundle) {
      if (onLoaded) onLoaded(std::move(bundle));
    } else if (onFailed) {
      onFailed(error);
    }
  };

  if (address.empty()) {
    const std::string error = "bundle '" + name + "': no address (is asset_server_url set?)";
    MainThreadTaskQueue::EnqueueTask([finish, error] { finish(nullptr, error); });
    return;
  }
  if (!IsUrl(address)) {
    // A packaged file: read now, answer on the next frame like any asynchronous request.
    std::string error;
    // The read happens here and holds up the caller; just the answer is deferred.
    auto bundle = Bundle::FromFile(name, address, &error);
    MainThreadTaskQueue::EnqueueTask(
        [finish, bundle, error]() mutable { finish(std::move(bundle), error); });
    return;
  }

  HttpRequest request;
  request.method = HttpRequest::Method::Get;
  request.url = address;
  HttpWorker::Instance().Send(std::move(request), [finish, name, address](const HttpResponse& r) {
    if (!r.ok) {
      // A non-zero status wins, as in "HTTP 404"; without one the response's error text is used,
      // then "no answer".
      const std::string why =
          r.status ? "HTTP " + std::to_string(r.status) : (r.error.empty() ? "no answer" : r.error);
      finish(nullptr, "bundle '" + name + "': " + address + ": " + why);
      return;
    }
    std::string error;
    auto bundle =
        Bundle::FromBytes(name, std::vector<uint8_t>(r.body.begin(), r.body.end()), &error);
    finish(std::move(bundle), error);
  });
}
