#include <gtest/gtest.h>

#include "ServicesTestHelpers.h"
#include "core/settings/Settings.h"
#include "services/host/MiniGameHost.h"
#include "services/host/TaptapTool.h"
#include "support/LocalHttpServer.h"

namespace {

using nlohmann::json;

class MiniGameHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tasks left by an earlier test are dropped first, since their callbacks may refer to locals
    // that no longer exist.
    MainThreadTaskQueue::Clear();
    host().Reset();
    host().SetFolder(folder.path());
  }
  void TearDown() override {
    // Pending downloads finish before the reset, so that no answer reaches the host of the next
    // test.
    FinishRequests();
    host().Reset();
    MainThreadTaskQueue::Clear();
  }
  static MiniGameHost& host() { return MiniGameHost::Instance(); }
  TempFolder folder;
};

TEST_F(MiniGameHostTest, FilesLiveInTheHostFolderOnly) {
  EXPECT_FALSE(host().existsSync("gamejm.json"));
  EXPECT_FALSE(host().readFileSync("gamejm.json", "utf8"));
  ASSERT_TRUE(host().writeFileSync("gamejm.json", "第一行\n", "utf8"));
  // The second write replaces the whole content rather than appending, and no .tmp file may remain
  // beside the result.
  ASSERT_TRUE(host().writeFileSync("gamejm.json", "替换", "utf8"));
  EXPECT_TRUE(host().existsSync("gamejm.json"));
  EXPECT_EQ(host().readFileSync("gamejm.json", "utf8"), "替换");
  EXPECT_EQ(folder.read("gamejm.json"), "替换");
  EXPECT_FALSE(folder.has("gamejm.json.tmp"));

  // A path is judged by where it ends up: "a/../../escape.json" steps into a, back out and then
  // above the folder, so it equals "../escape.json". Absolute paths are refused too.
  for (const char* outside : {"../escape.json", "/tmp/escape.json", "a/../../escape.json", ""}) {
    EXPECT_FALSE(host().writeFileSync(outside, "x", "utf8")) << outside;
    EXPECT_FALSE(host().existsSync(outside)) << outside;
    EXPECT_FALSE(host().readFileSync(outside, "utf8")) << outside;
  }
  // An encoding other than utf8 is refused before the stored file is touched, so the earlier
  // content is still there.
  EXPECT_FALSE(host().writeFileSync("gamejm.json", "x", "binary"));
  EXPECT_EQ(host().readFileSync("gamejm.json", "utf8"), "替换");
}

TEST_F(MiniGameHostTest, BundleBytesArriveOnTheMainThreadAndFailuresMakeNoCallback) {
  LocalHttpServer server;
  // The explicit length carries the data past its zero byte; built from the literal alone, the
  // string would end after AB. The comparison below thus shows that binary data is not cut at a
  // zero.
  const std::string bytes("AB\0\xff\x01 bundle", 11);
  server.Answer("/uploads/role.ab", {200, bytes, "application/octet-stream"});
  std::vector<std::string> received;
  std::thread::id receivedOn;
  auto keep = [&](const std::string& b) {
    received.push_back(b);
    receivedOn = std::this_thread::get_id();
  };
  host().LoadBundle(server.BaseUrl() + "uploads/role.ab", keep);
  host().LoadBundle(server.BaseUrl() + "uploads/missing.ab", keep);
  host().LoadBundle(LocalHttpServer::RefusedUrl() + "uploads/role.ab", keep);
  FinishRequests();
  // Three downloads were started, but the missing path and the refused connection report nothing
  // to the callback, leaving one entry.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], bytes);
  EXPECT_EQ(receivedOn, std::this_thread::get_id());
  EXPECT_EQ(server.RequestsTo("/uploads/role.ab")[0].method, "GET");
}

TEST_F(MiniGameHostTest, SideBarCheckAnswersOnALaterFrame) {
  std::vector<bool> answers;
  int completes = 0;
  MiniGameHost::SceneCallbacks callbacks{[&](bool exists) { answers.push_back(exists); },
                                         [&] { ++completes; }, nullptr};
  host().checkScene("sidebar", callbacks);
  // The answer must not arrive inside checkScene, so a caller can finish its own set-up before the
  // callback runs.
  EXPECT_TRUE(answers.empty());
  MainThreadTaskQueue::ExecuteTasks();
  host().SetSideBarOffered(false);
  host().checkScene("sidebar", callbacks);
  MainThreadTaskQueue::ExecuteTasks();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  // Completion is reported for a negative answer as well, hence two calls for the answers true and
  // false.
  EXPECT_EQ(completes, 2);
}

TEST_F(MiniGameHostTest, NavigatingToTheSideBarBringsThePlayerBackFromItsCard) {
  std::vector<json> shows;
  host().onShow([&](const json& options) { shows.push_back(options); });
  int opened = 0;
  int errors = 0;
  MiniGameHost::NavigateCallbacks callbacks{[&] { ++opened; }, nullptr,
                                            [&](int, const std::string&) { ++errors; }};
  // A scene other than the side bar goes to the error callback and produces no show event; only
  // the second call counts as opened.
  host().navigateToScene(json{{"scene", "home"}}, callbacks);
  MainThreadTaskQueue::ExecuteTasks();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(shows.empty());

  host().navigateToScene(json{{"scene", "sidebar"}}, callbacks);
  MainThreadTaskQueue::ExecuteTasks();
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0], (json{{"launchFrom", "homepage"}, {"location", "sidebar_card"}}));
}

TEST_F(MiniGameHostTest, LaunchOptionsComeFromTheSetting) {
  // A slash splits the setting into launchFrom and location, so "search/sidebar_card" gives search
  // and sidebar_card. Without a slash the text is the location and launchFrom becomes homepage.
  const struct {
    const char* setting;
    json options;
  } cases[] = {
      {"", json::object()},
      {"sidebar_card", {{"launchFrom", "homepage"}, {"location", "sidebar_card"}}},
      {"homepage/feed", {{"launchFrom", "homepage"}, {"location", "feed"}}},
      {"search/sidebar_card", {{"launchFrom", "search"}, {"location", "sidebar_card"}}},
  };
  for (const auto& c : cases) {
    Settings::Instance().Set("launch_location", c.setting);
    host().Reset();
    // This vector lives for one pass, so the listener that refers to it must not outlast the pass.
    // The reset comes before registration for that reason, and a single show event is expected.
    std::vector<json> shows;
    host().onShow([&](const json& options) { shows.push_back(options); });
    host().EmitShow();
    MainThreadTaskQueue::ExecuteTasks();
    ASSERT_EQ(shows.size(), 1u) << c.setting;
    EXPECT_EQ(shows[0], c.options) << c.setting;
  }
  Settings::Instance().Set("launch_location", "");
}

// Accelerometer source driven by hand: it keeps the listener it is given, so a test can push
// readings through it directly. Stopping clears the listener, after which calling it would throw
// std::bad_function_call.
class ScriptedAcceleration final : public HostAccelerometerSource {
 public:
  void Start(Listener l) override { listener = std::move(l); }
  void Stop() override {
    listener = nullptr;
    ++stops;
  }
  Listener listener;
  int stops = 0;
};

TEST_F(MiniGameHostTest, TheAccelerometerForwardsReadingsWhileStarted) {
  std::vector<float> xs;
  auto record = [&](const Vec3& a) { xs.push_back(a.x); };
  EXPECT_FALSE(host().startAccelerometer(record)) << "no source connected";

  auto source = std::make_shared<ScriptedAcceleration>();
  // The source is connected before the second start; the first start had none and returned false.
  // The reading then travels from the source's listener through the host to record, which keeps
  // 0.5.
  host().SetAccelerationSource(source);
  ASSERT_TRUE(host().startAccelerometer(record));
  source->listener(Vec3{0.5f, -1, 0});
  host().stopAccelerometer();
  EXPECT_EQ(source->stops, 1);
  EXPECT_FALSE(source->listener);
  EXPECT_EQ(xs, (std::vector<float>{0.5f}));
}

TEST(TaptapToolTest, StartsTheStoreWithTheSettingsOptions) {
  // The public key reaches the SDK through the settings, while the client id and token are
  // arguments of initDB, so the key has to be set before that call.
  Settings::Instance().Set("store_public_key", "cHVibGljLWtleS1zZWNyZXQ=");
  auto store = std::make_shared<DesktopGameStore>();
  TaptapTool::SetSdk(store);
  LogCapture log;
  TaptapTool::initDB("pn8k2q7x4m1c9v3b6z", "t0i8io7q4i6h6s5m7p6i4y4a8w2w9m4b3e5j0r0o");
  ASSERT_TRUE(store->started());
  EXPECT_EQ(store->options().clientId, "pn8k2q7x4m1c9v3b6z");
  EXPECT_EQ(store->options().clientToken, "t0i8io7q4i6h6s5m7p6i4y4a8w2w9m4b3e5j0r0o");
  EXPECT_EQ(store->options().region, TapSdkOptions::Region::China);
  EXPECT_EQ(store->options().clientPublicKey, "cHVibGljLWtleS1zZWNyZXQ=");
  EXPECT_EQ(store->options().screenOrientation, 0);
  EXPECT_NE(log.text().find("游戏商店SDK已启动"), std::string::npos) << log.text();
  // Both the SDK and the settings outlive this test, so they are cleared for the ones that follow.
  TaptapTool::SetSdk(nullptr);
  Settings::Instance().Set("store_public_key", "");
}

}  // namespace
