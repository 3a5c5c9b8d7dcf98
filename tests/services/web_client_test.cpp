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
    saves = store.get();
    GameManager::Instance().localManager = std::move(store);
    GameManager::dadianurl = server.BaseUrl();
  }
  void TearDown() override {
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
  EXPECT_TRUE(saves->RefreshedBeforeLastSave("saveBaseData"));
  const auto requests = server.RequestsTo(kCreateUser);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].contentType, "application/json");
  EXPECT_EQ(json::parse(requests[0].body), json::object());
}

TEST_F(WebClientTest, AnyOtherAnswerOrNoAnswerChangesNothing) {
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
  for (const auto& c : cases) {
    server.Answer(kCreateUser, c.reply);
    PhpWeb::CreateUser();
    FinishRequests();
    EXPECT_FALSE(gm().uuid) << c.what;
    EXPECT_TRUE(saves->calls.empty()) << c.what;
  }
  EXPECT_EQ(server.RequestsTo(kCreateUser).size(), std::size(cases));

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
  EXPECT_EQ(HttpWorker::Instance().InFlight(), 0u);

  GameManager::dadianurl = server.BaseUrl();
  gm().uuid = "known";
  PhpWeb::CreateUser();
  FinishRequests();
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(gm().uuid, "known");
}

TEST_F(WebClientTest, EveryAnalyticsEventCarriesExactlyTheIdAndItsType) {
  server.Answer(kDadian, {200, ""});
  PhpWeb::InstallAnalytics();
  const std::vector<std::string> types = {
      DadianType::qiandao_1, DadianType::qiandao_2, DadianType::lixian_1, DadianType::lixian_2,
      DadianType::tl_1,      DadianType::fly_1,     DadianType::freeup_3, DadianType::luck_2,
      DadianType::luck_3,    DadianType::zidong_1,  DadianType::travel_1, DadianType::dagong_1,
      DadianType::travel_2,  DadianType::dagong_2,  DadianType::role_2,   DadianType::role_3,
      DadianType::dadishu_3, DadianType::diaoyu_3,  DadianType::gun_3,    DadianType::yd(3),
  };
  for (const auto& type : types) AnalyticsSink::Get().send(type);
  FinishRequests();
  gm().uuid = "p-1";
  PhpWeb::Dadian(DadianType::luck_2);
  FinishRequests();

  const auto requests = server.RequestsTo(kDadian);
  ASSERT_EQ(requests.size(), types.size() + 1);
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

}  // namespace
