// The loading screen: its creeping bar, bundles that fail and the retry that recovers.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "StartupFixture.h"
#include "support/LocalHttpServer.h"
#include "ui/widgets/ProgressBar.h"

using namespace startup_test;

namespace {
constexpr const char* kRolePath = "/uploads/20251019/e5e5e0216df5961960096efccbd3174c.ab";
constexpr const char* kAtlasPath = "/uploads/20251019/26e96e03bdf65031b82372a0d31efd01.ab";
constexpr const char* kPrefabPath = "/uploads/20251019/6fcdd7b98a75fdb01185bfe772d76922.ab";

LocalHttpServer::Reply BundleReply(const std::string& file) {
  const auto bytes = TestBundles().at(file);
  LocalHttpServer::Reply reply;
  reply.body.assign(bytes.begin(), bytes.end());
  reply.contentType = "application/octet-stream";
  return reply;
}
}  // namespace

class LoadingScreenTest : public StartupTest {
 protected:
  float Bar() { return login()->bar_res->Value(); }
  bool AlertShown() { return driver->IsVisible("LoginView/Canvas/Panel/alertDialog"); }
  ScriptedRandom script;
};

TEST_F(LoadingScreenTest, BarCreepsEveryThreeTenthsCappedAt99ThenFillsWhenABundleArrives) {
  LocalHttpServer assetServer;
  LocalHttpServer::Reply slow = BundleReply("role.ab");
  slow.hang = std::chrono::seconds(30);  // the first bundle keeps the screen waiting
  assetServer.Answer(kRolePath, slow);
  UseSettings({{"platform_type", "Douyin"}, {"asset_server_url", assetServer.BaseUrl()}});
  settleBackground = false;  // the frames go on while the download waits
  for (double v : {10, 30, 25, 30, 30}) script.Push(v);
  Random::Set(&script);
  ASSERT_TRUE(Launch()) << startError;

  driver->StepFrames(1);  // the loading screen starts and asks for the first bundle
  EXPECT_EQ(Bar(), 0);
  std::vector<int> seen;
  for (int tick = 0; tick < 6; ++tick) {
    for (int frame = 0; frame < 9; ++frame) {  // 0.3 s
      driver->StepFrames(1);
      // The percent under the bar is the bar's own, also while it glides after a jump.
      const int shown = static_cast<int>(std::lround(login()->bar_res->ShownFraction() * 100));
      EXPECT_EQ(driver->ReadText("LoginView/Canvas/Panel/bar_res/txt"),
                "正在加载资源 " + std::to_string(shown) + "%");
    }
    seen.push_back(login()->jd);
  }
  EXPECT_EQ(seen, (std::vector<int>{10, 40, 65, 95, 99, 99}));
  EXPECT_EQ(Bar(), 99);
  EXPECT_EQ(driver->ReadText("LoginView/Canvas/Panel/bar_res/txt"), "正在加载资源 99%");
  EXPECT_FALSE(AlertShown());
  EXPECT_EQ(game->GameViewNode(), nullptr);
}

TEST_F(LoadingScreenTest, ArrivalShowsAFullBarAndRestartsTheCreep) {
  LocalHttpServer assetServer;
  assetServer.Answer(kRolePath, BundleReply("role.ab"));
  LocalHttpServer::Reply slow = BundleReply("atlas.ab");
  slow.hang = std::chrono::seconds(30);
  assetServer.Answer(kAtlasPath, slow);
  UseSettings({{"platform_type", "Douyin"}, {"asset_server_url", assetServer.BaseUrl()}});
  settleBackground = false;
  ASSERT_TRUE(Launch()) << startError;
  // The download runs on a worker in real time, and fast frames can outrun it on a busy
  // machine: wait for it by the wall clock, a frame at a time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (login()->BundlesLoaded() < 1 && std::chrono::steady_clock::now() < deadline) {
    driver->StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(login()->BundlesLoaded(), 1);
  EXPECT_EQ(Bar(), 100);
  EXPECT_EQ(login()->jd, 0);
  // The creep goes on at its own pace (its 0.3 s count is not reset by the arrival): the next
  // step of it starts again from 0.
  EXPECT_TRUE(driver->StepUntil([this] { return login()->jd != 0; }, 0.35));
  EXPECT_GE(login()->jd, 10);
  EXPECT_LE(login()->jd, 30);
  EXPECT_EQ(Bar(), login()->jd);
}

TEST_F(LoadingScreenTest, MissingBundleShowsTheRetryAndRetryRecoversOnceItIsBack) {
  std::filesystem::remove(package.file("Android/atlas.ab"));
  LogCapture log;
  ASSERT_TRUE(Launch()) << startError;
  driver->StepSeconds(2);
  ASSERT_TRUE(login()->Failed());
  EXPECT_TRUE(AlertShown());
  EXPECT_EQ(driver->ReadText("LoginView/Canvas/Panel/alertDialog/txt_alert"), "资源加载失败");
  EXPECT_NE(log.text().find("atlas.ab"), std::string::npos);  // the reason is logged
  EXPECT_EQ(game->GameViewNode(), nullptr);
  const float standing = Bar();
  driver->StepSeconds(1);
  EXPECT_EQ(Bar(), standing);  // no creeping toward 99 % behind the alert

  // Retrying while the file is still missing fails again, and says so again.
  EXPECT_TRUE(driver->Tap("LoginView/Canvas/Panel/alertDialog/btn_retry"));
  driver->StepFrames(2);
  EXPECT_TRUE(AlertShown());

  WritePackagedBundles(package.path());
  EXPECT_TRUE(driver->Tap("LoginView/Canvas/Panel/alertDialog/btn_retry"));
  ASSERT_TRUE(StepUntilMainView());
  EXPECT_FALSE(driver->IsVisible("LoginView/Canvas/Panel/alertDialog"));
  EXPECT_TRUE(driver->IsVisible("GameView/petCtn"));
}

TEST_F(LoadingScreenTest, BundleThatIsNotABundleFailsLikeAMissingOne) {
  WriteBytes(package.file("Android/prefab.ab"), {'n', 'o', 't', ' ', 'a', 'b'});
  ASSERT_TRUE(Launch()) << startError;
  driver->StepSeconds(2);
  EXPECT_TRUE(login()->Failed());
  EXPECT_NE(login()->FailReason().find("gk"), std::string::npos) << login()->FailReason();
  EXPECT_TRUE(AlertShown());
}

TEST_F(LoadingScreenTest, AssetServerErrorsShowTheRetry) {
  LocalHttpServer assetServer;
  assetServer.Answer(kRolePath, BundleReply("role.ab"));
  assetServer.Answer(kAtlasPath, BundleReply("atlas.ab"));
  // The prefab bundle is not on the server: 404.
  UseSettings({{"platform_type", "Douyin"}, {"asset_server_url", assetServer.BaseUrl()}});
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(driver->StepUntil(
      [this] {
        HttpWorker::Instance().WaitIdle();
        return login()->Failed();
      },
      5));
  EXPECT_NE(login()->FailReason().find("404"), std::string::npos) << login()->FailReason();
  EXPECT_EQ(login()->BundlesLoaded(), 2);

  assetServer.Answer(kPrefabPath, BundleReply("prefab.ab"));
  EXPECT_TRUE(driver->Tap("LoginView/Canvas/Panel/alertDialog/btn_retry"));
  ASSERT_TRUE(StepUntilMainView());
  EXPECT_EQ(assetServer.RequestsTo(kRolePath).size(), 1u);
  EXPECT_EQ(assetServer.RequestsTo(kPrefabPath).size(), 2u);
}

TEST_F(LoadingScreenTest, DouyinWithoutAnAssetServerSaysWhatIsMissing) {
  UseSettings({{"platform_type", "Douyin"}, {"asset_server_url", ""}});
  ASSERT_TRUE(Launch()) << startError;
  driver->StepFrames(3);
  EXPECT_TRUE(login()->Failed());
  EXPECT_NE(login()->FailReason().find("asset_server_url"), std::string::npos);
}

TEST_F(LoadingScreenTest, StaysUpLongEnoughToBeSeen) {
  ASSERT_TRUE(Launch()) << startError;
  driver->StepFrames(3);
  EXPECT_TRUE(login()->Loaded());  // the packaged bundles are in after a few frames
  EXPECT_EQ(game->GameViewNode(), nullptr);
  driver->StepSeconds(LoginView::kMinShowSeconds);
  EXPECT_NE(game->GameViewNode(), nullptr);
}

TEST_F(LoadingScreenTest, PrivacyLinkOpensOnlyWebAddresses) {
  const std::pair<const char*, bool> cases[] = {{"https://petnest.example/privacy.html", true},
                                                {"http://petnest.example/p", true},
                                                {"file:///etc/passwd", false},
                                                {"--help", false},
                                                {"", false}};
  for (auto [url, opens] : cases) {
    UseSettings({{"privacy_url", url}});
    openedUrls.clear();
    ASSERT_TRUE(Launch()) << startError;
    EXPECT_TRUE(driver->Tap("LoginView/Canvas/Panel/btn_xieyi")) << url;
    EXPECT_EQ(openedUrls.size(), opens ? 1u : 0u) << url;
    if (opens && !openedUrls.empty()) {
      EXPECT_EQ(openedUrls[0], url);
    }
    Quit();
  }
}
