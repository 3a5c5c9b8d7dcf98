/*
 * Tests the game's two server calls, player creation and analytics events, together with the
 * limits HttpWorker puts on answers. A request goes from PhpWeb through the worker to a local
 * server, and the answer returns as a main-thread task that may set the player id in GameManager
 * and save it. A recording save store stands in for the real one, so a test can tell a refused
 * answer, with no id and no save calls, from an accepted one. Answers must be drained with
 * FinishRequests before the state is checked.
 */
#include <gtest/gtest.h>

#include <set>

#include "ServicesTestHelpers.h"
#include "core/state/GameManager.h"
#include "core/tools/AnalyticsSink.h"
#include "services/web/DadianType.h"
#include "services/web/PhpWeb.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingSaveStore.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

const std::string kCreateUser = "/api/mini_game/createUser";
const std::string kDadian = "/api/mini_game/dadian";

class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetForTests();
    MainThreadTaskQueue::Clear();
    auto store = std::make_unique<RecordingSaveStore>();
    // GameManager takes ownership on the next line; this plain pointer only observes the store and
    // is valid until the manager is reset or its store replaced.
    saves = store.get();
    GameManager::Instance().localManager = std::move(store);
    GameManager::dadianurl = server.BaseUrl();
  }
  void TearDown() override {
    // Outstanding answers are delivered while this test's state still exists. After the reset they
    // could write a player id into the next test's game.
    FinishRequests();
    HttpWorker::Instance().ResetTimeouts();
    AnalyticsSink::Set(nullptr);
    GameManager::ResetForTests();
  }
  GameManager& gm() { return GameManager::Instance(); }

  LocalHttpServer server;
  RecordingSaveStore* saves = nullptr;
};

TEST_F(WebClientTest, CodeOneStoresThePlayerIdAndSavesIt) {
  server.Answer(kCreateUser, {200, R"({"code":1,"data":{"uuid":"u-20251019-7"}})"});
  PhpWeb::CreateUser();
  FinishRequests();

  EXPECT_EQ(gm().uuid, "u-20251019-7");
  EXPECT_EQ(saves->Count("saveBaseData"), 1);
  EXPECT_EQ(saves->saveDataCalls, 1);
  // Counting the saves is not enough: the base data must be refreshed from the game state before
  // the last save, or the file could be written without the new id.
  EXPECT_TRUE(saves->RefreshedBeforeLastSave("saveBaseData"));
  const auto requests = server.RequestsTo(kCreateUser);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].contentType, "application/json");
  EXPECT_EQ(json::parse(requests[0].body), json::object());
}

TEST_F(WebClientTest, AnyOtherAnswerOrNoAnswerChangesNothing) {
  // Both limits lie below the 3000 ms delay of the last case, so that request ends by time-out.
  HttpWorker::Instance().SetTimeouts(500ms, 1000ms);
  const struct {
    const char* what;
    LocalHttpServer::Reply reply;
  } cases[] = {
      {"code 0", {200, R"({"code":0,"data":{"uuid":"should-not-stick"}})"}},
      {"code as text", {200, R"({"code":"1","data":{"uuid":"should-not-stick"}})"}},
      {"no data", {200, R"({"code":1})"}},
      {"uuid not a text", {200, R"({"code":1,"data":{"uuid":42}})"}},
      {"empty uuid", {200, R"({"code":1,"data":{"uuid":""}})"}},
      {"not JSON", {200, "<html>gateway</html>", "text/html"}},
      {"server error", {500, R"({"code":1,"data":{"uuid":"should-not-stick"}})"}},
      {"hangs past the time-out",
       {200, R"({"code":1,"data":{"uuid":"late"})", "application/json", 3000ms}},
  };
  // The cases can share one game because a refused answer leaves the id unset, and CreateUser
  // sends only while there is none. Had one case stored an id, the later ones would send nothing
  // and the request count below would fall short of 8.
  for (const auto& c : cases) {
    server.Answer(kCreateUser, c.reply);
    PhpWeb::CreateUser();
    FinishRequests();
    EXPECT_FALSE(gm().uuid) << c.what;
    EXPECT_TRUE(saves->calls.empty()) << c.what;
  }
  EXPECT_EQ(server.RequestsTo(kCreateUser).size(), std::size(cases));

  // A refused connection never reaches the server, so it is tried apart from the counted cases.
  GameManager::dadianurl = LocalHttpServer::RefusedUrl();
  PhpWeb::CreateUser();
  FinishRequests();
  EXPECT_FALSE(gm().uuid);
  EXPECT_TRUE(saves->calls.empty());
}

TEST_F(WebClientTest, NothingIsSentWithoutAnAddressOrWhenAnIdIsStored) {
  GameManager::dadianurl.clear();
  PhpWeb::CreateUser();
  PhpWeb::Dadian(DadianType::tl_1);
  // Checked without waiting: with no address, a request must not even be handed to the worker.
  EXPECT_EQ(HttpWorker::Instance().InFlight(), 0u);

  GameManager::dadianurl = server.BaseUrl();
  // The address is valid again here, so the stored id alone is what keeps CreateUser from sending.
  gm().uuid = "known";
  PhpWeb::CreateUser();
  FinishRequests();
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(gm().uuid, "known");
}

TEST_F(WebClientTest, EveryAnalyticsEventCarriesExactlyTheIdAndItsType) {
  server.Answer(kDadian, {200, ""});
  // Connects the game's general analytics sink to PhpWeb, so the loop below takes the same route
  // as game code, while the last event calls Dadian directly.
  PhpWeb::InstallAnalytics();
  const std::vector<std::string> types = {
      DadianType::qiandao_1, DadianType::qiandao_2, DadianType::lixian_1, DadianType::lixian_2,
      DadianType::tl_1,      DadianType::fly_1,     DadianType::freeup_3, DadianType::luck_2,
      DadianType::luck_3,    DadianType::zidong_1,  DadianType::travel_1, DadianType::dagong_1,
      DadianType::travel_2,  DadianType::dagong_2,  DadianType::role_2,   DadianType::role_3,
      DadianType::dadishu_3, DadianType::diaoyu_3,  DadianType::gun_3,    DadianType::yd(3),
  };
  for (const auto& type : types) AnalyticsSink::Get().send(type);
  // The first 20 events must be complete before the id is set. This keeps their uuid null and
  // makes the later event the last request received.
  FinishRequests();
  gm().uuid = "p-1";
  PhpWeb::Dadian(DadianType::luck_2);
  FinishRequests();

  const auto requests = server.RequestsTo(kDadian);
  ASSERT_EQ(requests.size(), types.size() + 1);
  // Requests in flight together can reach the server in any order, so the types are compared as a
  // multiset, which ignores order but still notices a lost or doubled event.
  std::multiset<std::string> sentTypes;
  for (size_t i = 0; i < types.size(); ++i) {
    const json body = json::parse(requests[i].body);
    EXPECT_EQ(body.size(), 2u) << body;
    EXPECT_TRUE(body.at("uuid").is_null()) << "no player id yet: " << body;
    sentTypes.insert(body.at("type").get<std::string>());
  }
  EXPECT_EQ(sentTypes, std::multiset<std::string>(types.begin(), types.end()));
  EXPECT_EQ(json::parse(requests.back().body), (json{{"uuid", "p-1"}, {"type", "luck_2"}}));
  EXPECT_EQ(requests.back().contentType, "application/json");
}

TEST_F(WebClientTest, ServerFaultsDuringAnalyticsLeaveTheGameRunningAndItsStateAlone) {
  HttpWorker::Instance().SetTimeouts(500ms, 1000ms);
  // A recognisable value, so that a reset or overwritten game state would show up at the end.
  gm().gold = 1234;
  server.Answer(kDadian, {200, "", "application/json", 3000ms});
  PhpWeb::Dadian(DadianType::fly_1);
  GameManager::dadianurl = LocalHttpServer::RefusedUrl();
  PhpWeb::Dadian(DadianType::fly_1);
  // Frames go on while the requests are out.
  for (int frame = 0; frame < 3; ++frame) MainThreadTaskQueue::ExecuteTasks();
  FinishRequests();
  EXPECT_EQ(gm().gold, 1234);
  EXPECT_FALSE(gm().uuid);
  EXPECT_TRUE(saves->calls.empty());
}

// The game server's answers are small; anything past the cap is a failure, however the
// server sends it, and a player id longer than any the server hands out is refused.
TEST_F(WebClientTest, OversizedAnswersAndPlayerIdsAreRefused) {
  // The generous limits leave time for large bodies, so that an answer is refused for its size and
  // not for being slow.
  HttpWorker::Instance().SetTimeouts(2000ms, 20000ms);
  // Builds an otherwise acceptable answer of a chosen size. The JSON around the padding takes 50
  // bytes, so padding equal to the cap gives cap + 50 and is refused, while cap - 200 gives cap -
  // 150 and is accepted.
  auto withPadding = [](size_t bytes) {
    json answer = {{"code", 1}, {"data", {{"uuid", "u-padded"}}}};
    answer["padding"] = std::string(bytes, 'x');
    return answer.dump();
  };
  const struct {
    const char* what;
    LocalHttpServer::Reply reply;
  } refused[] = {
      {"an answer past the cap", {200, withPadding(PhpWeb::kMaxAnswerBytes)}},
      {"an endless answer", {200, withPadding(60000), "application/json", 0ms, true}},
      {"an id of 65 characters",
       {200, json{{"code", 1}, {"data", {{"uuid", std::string(65, 'a')}}}}.dump()}},
  };
  for (const auto& c : refused) {
    server.Answer(kCreateUser, c.reply);
    PhpWeb::CreateUser();
    FinishRequests();
    EXPECT_FALSE(gm().uuid) << c.what;
    EXPECT_TRUE(saves->calls.empty()) << c.what;
  }

  // Just under the cap, and an id of 64 characters (two bytes or three each), are taken.
  server.Answer(kCreateUser, {200, withPadding(PhpWeb::kMaxAnswerBytes - 200)});
  PhpWeb::CreateUser();
  FinishRequests();
  EXPECT_EQ(gm().uuid, "u-padded");
  std::string longest;
  // Each pass adds two characters in 3 + 2 bytes, giving 64 characters in 160 bytes. The length
  // limit therefore counts characters: this id is accepted, while 65 plain letters in only 65
  // bytes are refused.
  for (int i = 0; i < 32; ++i) longest += "宠é";
  // The id stored by the padded answer has to go first, or CreateUser would send nothing.
  gm().uuid.reset();
  server.Answer(kCreateUser, {200, json{{"code", 1}, {"data", {{"uuid", longest}}}}.dump()});
  PhpWeb::CreateUser();
  FinishRequests();
  EXPECT_EQ(gm().uuid, longest);
}

// The worker reads at most the request's limit, parses JSON itself, and says why an answer
// was dropped.
TEST_F(WebClientTest, TheWorkerCutsAnswersAtTheLimitAndParsesOnItsOwnThread) {
  HttpWorker::Instance().SetTimeouts(2000ms, 20000ms);
  server.Answer("/endless", {200, std::string(65536, ' '), "text/plain", 0ms, true});
  server.Answer("/json", {200, R"({"code":1})"});
  std::vector<HttpResponse> answers;
  for (const char* path : {"endless", "json"}) {
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.url = server.BaseUrl() + path;
    // 1 << 20 is 1048576, the number that appears in the error text checked below.
    request.maxAnswerBytes = 1 << 20;
    request.parseJson = true;
    // The callback runs inside FinishRequests on this thread, so both answers can be added to the
    // vector without a lock.
    HttpWorker::Instance().Send(std::move(request),
                                [&](const HttpResponse& r) { answers.push_back(r); });
  }
  FinishRequests();
  ASSERT_EQ(answers.size(), 2u);
  // Either answer may arrive first, so they are told apart by content: nlohmann marks a value that
  // was not parsed as discarded, which here is the endless one.
  const HttpResponse& endless = answers[0].json.is_discarded() ? answers[0] : answers[1];
  const HttpResponse& parsed = answers[0].json.is_discarded() ? answers[1] : answers[0];
  EXPECT_FALSE(endless.ok);
  EXPECT_EQ(endless.error, "answer larger than 1048576 bytes");
  // The part already read is kept with the error, but it must not exceed the limit, however much
  // more the server sends.
  EXPECT_LE(endless.body.size(), 1u << 20);
  EXPECT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.json, (json{{"code", 1}}));
}

}  // namespace
