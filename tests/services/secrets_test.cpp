/*
 * Plants recognisable secrets and save text, runs start-up, analytics, a failing ad and a logged
 * error, then searches the combined output for the planted values. The output consists of the
 * captured log, stderr, the paths, bodies and files the server received, and the two log files on
 * disk. The services read process-wide settings and state, so these are prepared before the calls
 * and put back at the end.
 */
#include <gtest/gtest.h>

#include "ServicesTestHelpers.h"
#include "core/settings/Settings.h"
#include "core/state/GameManager.h"
#include "services/ads/ADTool.h"
#include "services/ads/DesktopAdProvider.h"
#include "services/bug/BugTool.h"
#include "services/host/MiniGameHost.h"
#include "services/host/TaptapTool.h"
#include "services/web/DadianType.h"
#include "services/web/PhpWeb.h"
#include "support/LocalHttpServer.h"

namespace {

// Everything the services send or log while they run the start-up calls, a failing ad and an
// error entry: the save key, the store secrets and the save's contents appear in none of it.
TEST(SecretsTest, NothingSentOrLoggedCarriesASecretOrTheSave) {
  const std::string saveKey = "kq0s4v9m2x7c1b3n";
  const std::string token = "TOKEN0secret0store0abcdefghijklmnopqrstu";
  const std::string publicKey = "UFVCTElDLUtFWS1TRUNSRVQtTUFSS0VS";
  const std::string saveText = "SAVE-CONTENTS-7f3a";

  LocalHttpServer server;
  server.Answer("/api/mini_game/createUser", {200, R"({"code":1,"data":{"uuid":"u-1"}})"});
  server.Answer("/api/mini_game/dadian", {200, ""});
  // An errCode of 0 leaves the uploads unconfirmed, so both log files are still on disk when they
  // are searched.
  server.Answer("/api/game/game/uploadFile", {200, R"({"errCode":0})"});
  TempFolder folder;

  Settings& settings = Settings::Instance();
  // A full copy, because the reference above points at the live settings that are about to change.
  const Settings saved = settings;
  settings.Set("save_key", saveKey);
  settings.Set("store_client_token", token);
  settings.Set("store_public_key", publicKey);
  settings.Set("server_url", server.BaseUrl());
  settings.Set("data_dir", folder.path());
  GameManager::ResetForTests();
  // The settings are applied only after the reset, which would otherwise undo them, and before any
  // service uses the server address.
  GameManager::applySettings(settings);
  MainThreadTaskQueue::Clear();
  MiniGameHost::Instance().Reset();
  MiniGameHost::Instance().writeFileSync("gamejm.json", saveText);

  LogCapture log;
  // Capturing begins before BugTool starts, so that anything written during start-up is searched
  // too.
  testing::internal::CaptureStderr();
  BugTool::Start();
  TaptapTool::SetSdk(nullptr);
  TaptapTool::initDB();
  PhpWeb::CreateUser();
  // User creation is completed before the analytics event is sent, so the two calls run in a fixed
  // order.
  FinishRequests();
  PhpWeb::Dadian(DadianType::tl_1);

  auto provider = std::make_shared<DesktopAdProvider>();
  // Exactly one load fails, with code 500. That failure leads to one upload and the spdlog error
  // further down to the other.
  provider->FailNextLoads(1, 500, "no fill");
  ADTool::Reset();
  ADTool::SetProvider(provider);
  ADTool::LoadRewardAd();
  // The provider has to finish before the queue runs, since the ad failure is handled as a
  // main-thread task.
  provider->WaitIdle();
  MainThreadTaskQueue::ExecuteTasks();
  spdlog::error("nest 3 has no pet");
  FinishRequests();
  const std::string stderrText = testing::internal::GetCapturedStderr();

  std::string everything = log.text() + stderrText;
  for (const auto& r : server.Requests()) {
    everything += r.path + r.body;
    for (const auto& f : r.files) everything += f.fileName + f.content;
  }
  everything += folder.read(BugTool::kErrorLog) + folder.read(BugTool::kCrashLog);

  // A search of empty output would find no secret either. The count of 1 user creation, 1 event
  // and 2 uploads shows that there was something to search.
  EXPECT_EQ(server.Requests().size(), 4u) << "user creation, analytics and two uploads ran";
  for (const std::string& secret : {saveKey, token, publicKey, saveText}) {
    EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
  }

  ADTool::SetProvider(nullptr);
  ADTool::Reset();
  BugTool::Stop();
  TaptapTool::SetSdk(nullptr);
  MiniGameHost::Instance().Reset();
  GameManager::ResetForTests();
  settings = saved;
}

}  // namespace
