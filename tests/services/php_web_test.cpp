/*
 * Checks how PhpWeb posts JSON and multipart forms through HttpWorker and how answers come back. A
 * post returns at once, the worker does the transfer in the background, and a usable answer is
 * queued for MainThreadTaskQueue, where the callback runs. Failures produce no callback, so they
 * are seen only as a count that stays at zero. The worker and the queue are shared by the process,
 * so time-outs are restored and leftover tasks dropped after a test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "core/tasks/MainThreadTaskQueue.h"
#include "services/web/HttpWorker.h"
#include "services/web/PhpWeb.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;

// Waits for every request to finish, then runs the answers as the next frame would.
void FinishRequests() {
  // The order matters: answers are queued only once a request ends, so running the queue first
  // would miss those still on their way.
  HttpWorker::Instance().WaitIdle();
  MainThreadTaskQueue::ExecuteTasks();
}

class PhpWebTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThreadTaskQueue::Clear(); }
  void TearDown() override {
    HttpWorker::Instance().ResetTimeouts();
    // Queued callbacks capture locals of the finished test by reference, so they must be dropped
    // rather than run later.
    MainThreadTaskQueue::Clear();
  }
  LocalHttpServer server;
};

TEST_F(PhpWebTest, JsonPostSendsUtf8JsonAndAnswersOnTheMainThread) {
  server.Answer("/api/echo", {200, R"({"code":1,"data":{"uuid":"abc"}})"});
  std::optional<nlohmann::json> answer;
  std::thread::id answeredOn;
  PhpWeb::Post(server.BaseUrl() + "api/echo", nlohmann::json{{"type", "宠物"}},
               [&](const nlohmann::json& a) {
                 answer = a;
                 answeredOn = std::this_thread::get_id();
               });
  // The two halves of FinishRequests are called separately here, to look at the moment when the
  // answer has arrived but has not been delivered.
  HttpWorker::Instance().WaitIdle();
  EXPECT_FALSE(answer) << "the answer waits for the main thread's next frame";
  MainThreadTaskQueue::ExecuteTasks();

  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["data"]["uuid"], "abc");
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  const auto requests = server.RequestsTo("/api/echo");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].contentType, "application/json");
  // The parsed values are compared, so the check does not depend on whether the Chinese text is
  // escaped in the body.
  EXPECT_EQ(nlohmann::json::parse(requests[0].body), (nlohmann::json{{"type", "宠物"}}));
}

TEST_F(PhpWebTest, MultipartPostCarriesTheFileSection) {
  server.Answer("/upload", {200, R"({"errCode":1})"});
  std::optional<nlohmann::json> answer;
  // The section is given as field name, content and file name. The vector type selects the
  // multipart form of Post instead of the JSON one.
  PhpWeb::Post(server.BaseUrl() + "upload",
               std::vector<HttpFormSection>{{"file", "line 1\nline 2\n", "crash_log.log"}},
               [&](const nlohmann::json& a) { answer = a; });
  FinishRequests();

  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["errCode"], 1);
  const auto requests = server.RequestsTo("/upload");
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_EQ(requests[0].files.size(), 1u);
  EXPECT_EQ(requests[0].files[0].name, "file");
  EXPECT_EQ(requests[0].files[0].fileName, "crash_log.log");
  EXPECT_EQ(requests[0].files[0].content, "line 1\nline 2\n");
}

TEST_F(PhpWebTest, AnswersComeBackInTheOrderTheyArrive) {
  // The slow request is posted first and answered 300 ms late. Sending the requests one after
  // another would give slow, fast; the expected reverse order needs them to overlap.
  server.Answer("/slow", {200, R"("slow")", "application/json", 300ms});
  server.Answer("/fast", {200, R"("fast")"});
  std::vector<std::string> order;
  auto record = [&](const nlohmann::json& a) { order.push_back(a.get<std::string>()); };
  PhpWeb::Post(server.BaseUrl() + "slow", nlohmann::json::object(), record);
  PhpWeb::Post(server.BaseUrl() + "fast", nlohmann::json::object(), record);
  FinishRequests();
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(PhpWebTest, ServerFaultsMakeNoCallbackAndHoldNothingUp) {
  // Limits of 500 and 1000 ms end the hanging request long before its 5000 ms reply, which keeps
  // the wait below short.
  HttpWorker::Instance().SetTimeouts(500ms, 1000ms);
  server.Answer("/500", {500, R"({"code":1})"});
  server.Answer("/text", {200, "<html>oops</html>", "text/html"});
  server.Answer("/empty", {200, ""});
  server.Answer("/hang", {200, R"({"code":1})", "application/json", 5000ms});
  // The addresses cover a refused connection, status 500, HTML, an empty body, a time-out, an
  // unregistered path and a scheme other than HTTP. Status 500 counts as a failure even though its
  // body is valid JSON with code 1.
  const std::string urls[] = {
      LocalHttpServer::RefusedUrl() + "api",
      server.BaseUrl() + "500",
      server.BaseUrl() + "text",
      server.BaseUrl() + "empty",
      server.BaseUrl() + "hang",
      server.BaseUrl() + "missing",
      "file:///etc/passwd",
  };
  int callbacks = 0;
  for (const auto& url : urls) {
    PhpWeb::Post(url, nlohmann::json::object(), [&](const nlohmann::json&) { ++callbacks; });
  }
  // Posting returns at once: frames go on while the hanging request is still out.
  MainThreadTaskQueue::ExecuteTasks();
  EXPECT_GE(HttpWorker::Instance().InFlight(), 1u);
  FinishRequests();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(HttpWorker::Instance().InFlight(), 0u);
}

TEST_F(PhpWebTest, ShutdownDropsUnfinishedRequestsAndTheWorkerStartsAgain) {
  server.Answer("/hang", {200, R"({"code":1})", "application/json", 5000ms});
  server.Answer("/ok", {200, R"({"code":1})"});
  int callbacks = 0;
  PhpWeb::Post(server.BaseUrl() + "hang", nlohmann::json::object(),
               [&](const nlohmann::json&) { ++callbacks; });
  // Shutdown gives up the hanging request without delivering its answer, and the count of open
  // requests is zero as soon as it returns. The next post has to bring the worker back by itself.
  HttpWorker::Instance().Shutdown();
  EXPECT_EQ(HttpWorker::Instance().InFlight(), 0u);
  PhpWeb::Post(server.BaseUrl() + "ok", nlohmann::json::object(),
               [&](const nlohmann::json&) { ++callbacks; });
  FinishRequests();
  // Both callbacks raise the same counter, so 1 means that only the request sent after the
  // shutdown was answered.
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
