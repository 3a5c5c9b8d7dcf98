#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A real HTTP server on 127.0.0.1 (a free port) for tests. It records every request and answers
// each path as the test says; unknown paths get 404.
class LocalHttpServer {
 public:
  struct FilePart {
    std::string name;
    std::string fileName;
    std::string content;
  };
  struct Request {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
    std::vector<FilePart> files;  // multipart sections that carry a file name
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Holds the answer back this long (ended early when the server stops).
    std::chrono::milliseconds hang{0};
    // Streams `body` over and over, never ending, until the client hangs up.
    bool endless = false;
  };
  using Handler = std::function<Reply(const Request&)>;

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // "http://127.0.0.1:<port>/", the form the game's base-address settings take.
  std::string BaseUrl() const;
  void Answer(const std::string& path, Reply reply);
  void On(const std::string& path, Handler handler);

  std::vector<Request> Requests() const;
  std::vector<Request> RequestsTo(const std::string& path) const;
  void ClearRequests();

  // An address on 127.0.0.1 where nothing listens, so connecting is refused.
  static std::string RefusedUrl();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
