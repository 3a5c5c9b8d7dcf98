/*
 * Runs an HTTP server on its own thread, so client code under test talks to a real socket. A
 * request is recorded, matched to a handler by its exact path, then answered at once, after a
 * delay or as an endless stream. The test's thread and the server's threads share the request
 * list, the handler map and the stop flag, all under one mutex. Shutdown first wakes delayed
 * answers and ends streams, then stops the server and joins its thread.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

struct LocalHttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  // Guards the stop flag, the requests and the handlers below; mutable so that const readers can
  // lock it.
  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  std::vector<Request> requests;
  std::map<std::string, Handler> handlers;

  void Serve(const httplib::Request& req, httplib::Response& res) {
    Request r;
    r.method = req.method;
    r.path = req.path;
    r.contentType = req.get_header_value("Content-Type");
    r.body = req.body;
    for (const auto& [name, file] : req.files) {
      if (!file.filename.empty()) r.files.push_back({name, file.filename, file.content});
    }
    // The handler is copied under the lock but called after it is released. A handler can
    // therefore call On() or Requests() itself without deadlocking, and a slow one does not block
    // other requests.
    Handler handler;
    {
      std::lock_guard lock(mutex);
      // Recorded before the lookup, so requests answered with 404 are listed too.
      requests.push_back(r);
      auto found = handlers.find(req.path);
      if (found != handlers.end()) handler = found->second;
    }
    if (!handler) {
      res.status = 404;
      return;
    }
    const Reply reply = handler(r);
    if (reply.hang.count() > 0) {
      std::unique_lock lock(mutex);
      // Waiting releases the mutex, so other requests go on meanwhile. The predicate keeps a
      // spurious wake-up from cutting the delay short.
      stopped.wait_for(lock, reply.hang, [this] { return stopping; });
    }
    res.status = reply.status;
    if (reply.endless) {
      // The provider keeps its own copy of the body, since `reply` is gone when it runs. It is
      // called again for each chunk, and returning false ends the stream, which lets the
      // destructor finish while a client is still reading.
      res.set_chunked_content_provider(reply.contentType,
                                       [this, chunk = reply.body](size_t, httplib::DataSink& sink) {
                                         {
                                           std::lock_guard lock(mutex);
                                           if (stopping) return false;
                                         }
                                         return sink.write(chunk.data(), chunk.size());
                                       });
      return;
    }
    res.set_content(reply.body, reply.contentType.c_str());
  }
};

LocalHttpServer::LocalHttpServer() : impl_(std::make_unique<Impl>()) {
  auto serve = [this](const httplib::Request& req, httplib::Response& res) {
    impl_->Serve(req, res);
  };
  // One request per connection, so stopping never waits on an idle keep-alive connection.
  impl_->server.set_keep_alive_max_count(1);
  impl_->server.Get(".*", serve);
  impl_->server.Post(".*", serve);
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  // Binding happens before the thread starts, so a failure throws to the caller and the port is
  // known once construction ends.
  if (impl_->port <= 0) throw std::runtime_error("LocalHttpServer: cannot bind 127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // stop() only ends a server that already runs its accept loop.
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
  {
    // Set under the mutex so that a delayed answer cannot check the flag, miss the notification
    // and then sleep on. It must also precede join(), because the server thread waits for running
    // handlers.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->stopped.notify_all();
  impl_->server.stop();
  impl_->thread.join();
}

std::string LocalHttpServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

void LocalHttpServer::Answer(const std::string& path, Reply reply) {
  On(path, [reply](const Request&) { return reply; });
}

void LocalHttpServer::On(const std::string& path, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  // A later registration for the same path replaces the earlier one.
  impl_->handlers[path] = std::move(handler);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::RequestsTo(const std::string& path) const {
  std::vector<Request> out;
  // Requests() returns a copy made under the lock, so this loop needs no lock of its own.
  for (auto& r : Requests()) {
    if (r.path == path) out.push_back(r);
  }
  return out;
}

void LocalHttpServer::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->requests.clear();
}

std::string LocalHttpServer::RefusedUrl() {
  // Take a free port from the system, then close it again: connecting to it is refused.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  // bind() leaves `addr` as it was, with port 0; this call fills in the port the system picked.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const int port = ntohs(addr.sin_port);
  close(fd);
  return "http://127.0.0.1:" + std::to_string(port) + "/";
}
