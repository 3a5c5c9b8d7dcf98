// The start-up from launch to the main view: screen shape, tables, save, player id, platforms.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "StartupFixture.h"
#include "app/AssetBundleMgr.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/GameTool.h"
#include "engine/scene/Camera.h"
#include "support/LocalHttpServer.h"
#include "support/ScreenPixels.h"

using namespace startup_test;

namespace {
std::string BundleBody(const std::string& file) {
  const auto bytes = TestBundles().at(file);
  return std::string(bytes.begin(), bytes.end());
}

// Serves the three bundles on the asset server paths.
void ServeBundles(LocalHttpServer& server) {
  const std::pair<const char*, const char*> paths[] = {
      {"/uploads/20251019/e5e5e0216df5961960096efccbd3174c.ab", "role.ab"},
      {"/uploads/20251019/26e96e03bdf65031b82372a0d31efd01.ab", "atlas.ab"},
      {"/uploads/20251019/6fcdd7b98a75fdb01185bfe772d76922.ab", "prefab.ab"}};
  for (auto [path, file] : paths) {
    LocalHttpServer::Reply reply;
    reply.body = BundleBody(file);
    reply.contentType = "application/octet-stream";
    server.Answer(path, reply);
  }
}
}  // namespace

TEST_F(StartupTest, TallScreenSetsViewScaleAndCameraSize) {
  ASSERT_TRUE(Launch(1080, 2340)) << startError;
  EXPECT_NEAR(GameTool::viewScale, 750.0 / 1080.0, 1e-4);
  EXPECT_NEAR(GameTool::viewScale, 0.694, 1e-3);
  const Camera& camera = driver->Tree().GetCamera();
  EXPECT_NEAR(camera.OrthographicSize() / Camera::kDesignHalfHeight, 1.218, 1e-3);
  // The rule keeps 100 interface units to one world unit on any screen.
  EXPECT_NEAR(camera.CanvasToWorldScale(), 0.01, 1e-5);
}

TEST_F(StartupTest, DesignScreenKeepsTheDesignCamera) {
  ASSERT_TRUE(Launch(750, 1334)) << startError;
  EXPECT_FLOAT_EQ(GameTool::viewScale, 1.0f);
  EXPECT_NEAR(driver->Tree().GetCamera().OrthographicSize(), Camera::kDesignHalfHeight, 1e-4);
}

TEST_F(StartupTest, ReachesTheMainViewAndRegistersTheBundles) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  AssetBundleMgr& mgr = game->Bundles();
  for (const char* bundle : {"role", "atlas", "gk"}) EXPECT_TRUE(mgr.GetBundle(bundle)) << bundle;
  for (const char* atlas : {"effect", "ui", "pet", "build", "roleui", "gk", "wo"})
    EXPECT_TRUE(mgr.GetAtlas(atlas)) << atlas;
  EXPECT_TRUE(mgr.GetSprite("pet", "cw_1001_1"));
  // The board template of the bundle is served by name, as a new instance each time.
  auto board = mgr.GetGameObj("Chongwuwo");
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->Find("ctn/jiesuo3/Wo (9)"));
  EXPECT_NE(board.get(), mgr.GetGameObj("Chongwuwo").get());
  EXPECT_FALSE(driver->IsVisible("LoginView/Canvas/Panel/bar_res"));
  EXPECT_TRUE(driver->IsVisible("GameView/petCtn"));
  EXPECT_TRUE(GameView::initGame());
  // The loading screen hid itself as a scene of the frame does: parked, not switched off.
  EXPECT_FALSE(login()->isShow());
  EXPECT_TRUE(login()->GetNode()->ActiveSelf());
  EXPECT_EQ(login()->panel->AnchoredPosition(),
            (Vector2{BaseScene::kParkedPos, BaseScene::kParkedPos}));
}

TEST_F(StartupTest, TableErrorStopsStartUpWithItsLine) {
  TempDir assets;
  namespace fs = std::filesystem;
  for (const char* part : {"atlas", "prefab", "settings.json"})
    fs::create_symlink(kAssets + "/" + part, assets.file(part));
  fs::create_directories(assets.file("config"));
  for (const auto& entry : fs::directory_iterator(kAssets + "/config"))
    fs::copy_file(entry.path(), assets.file("config/" + entry.path().filename().string()));
  std::ofstream(assets.file("config/pet.json"), std::ios::trunc) << "[{\"id\": \"one\"}]";
  assetsDir = assets.path();

  EXPECT_FALSE(Launch());
  EXPECT_NE(startError.find("pet"), std::string::npos) << startError;
  EXPECT_EQ(startError.find('\n'), std::string::npos) << startError;
  // Nothing after the tables ran: no loading screen, no heartbeat on disk.
  EXPECT_EQ(game->Login(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(saves.file("timejm.json")));
}

TEST_F(StartupTest, StartWritesTheHeartbeat) {
  clock.Set(1'760'000'000.0);
  ASSERT_TRUE(Launch()) << startError;
  EXPECT_EQ(gm().heartTime, 1'760'000'000);
  EXPECT_TRUE(std::filesystem::exists(saves.file("timejm.json")));
}

// --- Player id ---

class UserCreationTest : public StartupTest {
 protected:
  void Answer(const std::string& body) {
    LocalHttpServer::Reply reply;
    reply.body = body;
    server.Answer("/api/mini_game/createUser", reply);
  }
  size_t CreateRequests() { return server.RequestsTo("/api/mini_game/createUser").size(); }
  // The first-start consent dialog is up; the player answers it.
  void AnswerConsent(bool agree) {
    driver->StepSeconds(0.5);  // the dialog has opened
    ASSERT_TRUE(driver->IsVisible(kConsentOk));
    ASSERT_TRUE(driver->Tap(agree ? kConsentOk : kConsentCancel));
    driver->StepSeconds(0.5);
    ASSERT_EQ(gm().privacyAgree, agree ? 1 : 2);
    ASSERT_FALSE(driver->IsVisible(kConsentOk));
  }
  // Lets the user-creation requests land.
  void Settle(size_t requests) {
    // The request leaves on the web client's own thread: wait in real time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (CreateRequests() < requests && std::chrono::steady_clock::now() < until) {
      driver->StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int i = 0; i < 20; ++i) {  // and for its answer to come back
      driver->StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  static constexpr const char* kConsentOk = "YinSDialog/Panel/box/btn_ok";
  static constexpr const char* kConsentCancel = "YinSDialog/Panel/box/btn_cancel";
  LocalHttpServer server;
};

TEST_F(UserCreationTest, NoServerAddressMeansNoRequest) {
  Answer(R"({"code": 1, "data": {"uuid": "u-1"}})");
  UseSettings({{"server_url", ""}});
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  EXPECT_EQ(server.Requests().size(), 0u);
  EXPECT_FALSE(gm().uuid);
}

TEST_F(UserCreationTest, CodeOneStoresTheIdAndTheNextStartAsksNoMore) {
  Answer(R"({"code": 1, "data": {"uuid": "u-42"}})");
  UseSettings({{"server_url", server.BaseUrl()}});
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  AnswerConsent(true);
  Settle(1);
  ASSERT_EQ(CreateRequests(), 1u);
  EXPECT_EQ(server.RequestsTo("/api/mini_game/createUser")[0].body, "{}");
  EXPECT_EQ(gm().uuid.value_or(""), "u-42");

  Quit();
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  EXPECT_EQ(gm().uuid.value_or(""), "u-42");  // read back from the save
  EXPECT_EQ(CreateRequests(), 1u);            // and not asked for again
}

TEST_F(UserCreationTest, OtherAnswersLeaveNoIdAndAskAgainNextStart) {
  Answer(R"({"code": 0, "data": {"uuid": "u-7"}})");
  UseSettings({{"server_url", server.BaseUrl()}});
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  AnswerConsent(true);
  Settle(1);
  EXPECT_FALSE(gm().uuid);
  Quit();
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  Settle(2);
  EXPECT_EQ(CreateRequests(), 2u);
}

// Before the player answers the consent dialog nothing reaches the server, not even the
// analytics of what they do meanwhile; declining keeps it that way across restarts (and the
// question is not asked again), agreeing later in the settings starts user creation.
TEST_F(UserCreationTest, NothingIsSentBeforeConsent) {
  Answer(R"({"code": 1, "data": {"uuid": "u-9"}})");
  UseSettings({{"server_url", server.BaseUrl()}});
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  ASSERT_TRUE(driver->IsVisible(kConsentOk));
  // A tap beside the dialog is no answer: it stays.
  driver->TapAt(driver->DesignToScreen({20, 20}));
  driver->StepSeconds(0.5);
  EXPECT_TRUE(driver->IsVisible(kConsentOk));
  AnalyticsSink::Get().send("yd_1");
  driver->StepSeconds(1);
  EXPECT_EQ(server.Requests().size(), 0u);

  AnswerConsent(false);
  EXPECT_EQ(gm().privacyAgree, 2);
  AnalyticsSink::Get().send("yd_2");
  driver->StepSeconds(1);
  EXPECT_EQ(server.Requests().size(), 0u);

  Quit();
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  EXPECT_FALSE(driver->IsVisible(kConsentOk));  // asked once
  driver->StepSeconds(1);
  EXPECT_EQ(server.Requests().size(), 0u);
  ASSERT_TRUE(driver->Tap("InitCarDialog/Panel/box/btn_go"));  // the first run's car note
  driver->StepSeconds(0.5);

  // Changed in the settings: agreeing now asks for the player id. (A new player's car note
  // is closed first.)
  if (driver->IsVisible("btn_go")) driver->Tap("btn_go");
  driver->StepSeconds(0.5);
  ASSERT_TRUE(driver->Tap("GameView/Canvas/Panel/rightctn/btn_set"));
  driver->StepSeconds(0.5);
  ASSERT_TRUE(driver->Tap("SetDialog/Panel/box/btn_privacy"));
  driver->StepSeconds(0.5);
  AnswerConsent(true);
  Settle(1);
  EXPECT_EQ(CreateRequests(), 1u);
  EXPECT_EQ(gm().uuid.value_or(""), "u-9");
}

// --- Every platform reaches the main view with the player's save ---

class PlatformTest : public StartupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlatformTest, ReachesTheMainViewWithTheSave) {
  LocalHttpServer assetServer;
  ServeBundles(assetServer);
  UseSettings({{"platform_type", GetParam()}, {"asset_server_url", assetServer.BaseUrl()}});
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  gm().gold = 12345;
  gm().localManager->saveBaseData();
  gm().localManager->saveData();

  Quit();
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  EXPECT_EQ(gm().gold, 12345);
  EXPECT_EQ(driver->ReadText("GameView/Canvas/Panel/topctn/gold/txt_gold"), "1.23万");
  // The save lives in the data folder on every platform ("Douyin": the host's files there).
  EXPECT_TRUE(std::filesystem::exists(saves.file("gamejm.json")));
  EXPECT_TRUE(std::filesystem::exists(saves.file("timejm.json")));
  const bool remote = std::string(GetParam()) == GameTool::Douyin;
  EXPECT_EQ(assetServer.Requests().size(), remote ? 6u : 0u);
}

INSTANTIATE_TEST_SUITE_P(AllHosts, PlatformTest,
                         ::testing::Values("Taptap", "PC", "WXMini", "Douyin"));

TEST_F(StartupTest, WXMiniShowsItsStartPicture) {
  UseSettings({{"platform_type", "WXMini"}});
  ASSERT_TRUE(Launch()) << startError;
  driver->StepFrames(1);
  EXPECT_TRUE(driver->IsVisible("LoginView/Canvas/Panel/img_wx"));
}

TEST_F(StartupTest, DouyinLoadsTheBundlesOneAfterTheOtherFromTheAssetServer) {
  LocalHttpServer assetServer;
  ServeBundles(assetServer);
  UseSettings({{"platform_type", "Douyin"}, {"asset_server_url", assetServer.BaseUrl()}});
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  const auto requests = assetServer.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, "/uploads/20251019/e5e5e0216df5961960096efccbd3174c.ab");
  EXPECT_EQ(requests[1].path, "/uploads/20251019/26e96e03bdf65031b82372a0d31efd01.ab");
  EXPECT_EQ(requests[2].path, "/uploads/20251019/6fcdd7b98a75fdb01185bfe772d76922.ab");
  EXPECT_TRUE(game->Bundles().GetAtlas("wo"));
}

TEST_F(StartupTest, SecretsNeverReachTheLog) {
  UseSettings({{"save_key", "k3y-never-shown-0"},
               {"store_client_token", "t0ken-never-shown-1"},
               {"store_public_key", "pubk3y-never-shown-2"}});
  LogCapture log;
  for (const std::string& line : Settings::Instance().Describe()) spdlog::info("setting {}", line);
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  for (const char* secret : {"k3y-never-shown-0", "t0ken-never-shown-1", "pubk3y-never-shown-2"})
    EXPECT_EQ(log.text().find(secret), std::string::npos) << secret;
}

TEST_F(StartupTest, ScreenshotWithoutADisplayShowsTheMainView) {
  ASSERT_TRUE(Launch(750, 1334, RendererKind::Offscreen)) << startError;
  ASSERT_TRUE(StepUntilMainView());
  // A new player first reads the car's note; closed, the main view is in plain sight.
  driver->StepSeconds(0.5);
  ASSERT_TRUE(driver->Tap("InitCarDialog/Panel/box/btn_go"));
  driver->StepSeconds(0.5);
  const std::string file = saves.file("main.png");
  ASSERT_TRUE(game->Screenshot(file));
  const ScreenPixels picture = ScreenPixels::Load(file);
  ASSERT_FALSE(picture.Empty()) << IMG_GetError();
  EXPECT_EQ(picture.Width(), 750);
  EXPECT_EQ(picture.Height(), 1334);
  // The main view's own pictures are on it, where its nodes are.
  App& app = game->GetApp();
  for (const char* name : {"gold", "btn_3"}) {
    Node* node = FindActive(game->GameViewNode(), name);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_TRUE(HoldsItsSpriteColours(picture, *node, *app.GetRenderer(), app.Tree().GetCamera()));
  }
}

TEST_F(StartupTest, BundlesPackedByTheBuildLoad) {
  UseSettings();
  GameAppOptions options;
  options.renderer = RendererKind::Headless;
  options.fast = true;
  options.strictTemplates = true;
  options.assetsDir = kAssets;
  options.packageDir = std::string(PETNEST_BINARY_DIR) + "/data";
  game = std::make_unique<GameApp>(options);
  ASSERT_TRUE(game->Start(&startError)) << startError;
  driver = std::make_unique<TestDriver>(game->GetApp());
  ASSERT_TRUE(StepUntilMainView());
  for (const char* atlas : {"pet", "build", "roleui", "gk", "wo"})
    EXPECT_TRUE(game->Bundles().GetAtlas(atlas)) << atlas;
  EXPECT_TRUE(game->Bundles().GetBundle("role")->Exists("atlas/role.json"));
}
