// The settings, the privacy consent dialog and page, the sound front and the status overlay,
// as a player meets them through the test driver.

#include "core/settings/Settings.h"
#include "GameScene.h"
#include "core/tools/PromptSink.h"
#include "engine/audio/AudioBackend.h"
#include "game/settings/AudioMgr.h"
#include "game/settings/ConsentGate.h"
#include "game/settings/PrivacyPage.h"
#include "game/settings/StatusDialog.h"

using namespace game_test;

namespace {
constexpr const char* kMusic = "SetDialog/Panel/box/yinyue/switch";
constexpr const char* kSound = "SetDialog/Panel/box/yinxiao/switch";

// The sound front plays into a recording backend for the test's lifetime.
struct RecordedAudio {
  RecordedAudio() { AudioMgr::SetBackend(&audio); }
  ~RecordedAudio() {
    AudioMgr::SetBackend(nullptr);
    AudioMgr::instance().isPlaySound = true;
  }
  NullAudio audio;
};

int Clicks(const NullAudio& audio) {
  int n = 0;
  for (const std::string& key : audio.SoundsPlayed()) n += key == "audio/click";
  return n;
}
}  // namespace

// Sound effects off survive a restart: no click sounds, and the dialog shows them off.
TEST(Settings, SoundOffSurvivesARestart) {
  std::map<std::string, std::string> saved;
  {
    GameScene scene;
    RecordedAudio sound;
    scene.Veteran();
    scene.Open();
    scene.View().onOpen("SetDialog");
    scene.Seconds(0.5);
    EXPECT_TRUE(scene.Driver().IsVisible(std::string(kSound) + "/imgyx2"));
    scene.Tap(kSound);
    EXPECT_EQ(scene.gm().yinxiao, 0);
    EXPECT_TRUE(scene.Driver().IsVisible(std::string(kSound) + "/imgyx1"));
    EXPECT_FALSE(scene.Driver().IsVisible(std::string(kSound) + "/imgyx2"));
    scene.Seconds(0.2);
    saved = scene.SaveFiles();
  }
  GameScene scene(false, &saved);
  RecordedAudio sound;
  scene.Open();
  EXPECT_EQ(scene.gm().yinxiao, 0);
  AudioMgr::Play("audio/click");
  EXPECT_EQ(Clicks(sound.audio), 0);
  scene.View().onOpen("SetDialog");
  scene.Seconds(0.5);
  EXPECT_TRUE(scene.Driver().IsVisible(std::string(kSound) + "/imgyx1"));
  EXPECT_FALSE(scene.Driver().IsVisible(std::string(kSound) + "/imgyx2"));
  // On again: clicks sound at once.
  scene.Tap(kSound);
  AudioMgr::Play("audio/click");
  EXPECT_EQ(Clicks(sound.audio), 1);
}

// The music starts with the main view; off stops it at once, on restarts it looping.
TEST(Settings, MusicSwitchStopsAndRestartsTheLoop) {
  GameScene scene;
  RecordedAudio sound;
  scene.Veteran();
  scene.Open();
  EXPECT_TRUE(sound.audio.IsMusicPlaying());
  EXPECT_EQ(sound.audio.MusicKey(), "audio/bg");
  EXPECT_TRUE(sound.audio.MusicLoops());
  scene.View().onOpen("SetDialog");
  scene.Seconds(0.5);
  scene.Tap(kMusic);
  EXPECT_EQ(scene.gm().yinyue, 0);
  EXPECT_FALSE(sound.audio.IsMusicPlaying());
  sound.audio.ClearCalls();
  scene.Tap(kMusic);
  EXPECT_TRUE(sound.audio.IsMusicPlaying());
  ASSERT_FALSE(sound.audio.Calls().empty());
  EXPECT_EQ(sound.audio.Calls().back().op, "music");
  EXPECT_TRUE(sound.audio.Calls().back().loop);
}

// The privacy link hands the opener exactly the configured address; anything but an absolute
// http(s) address without control characters is refused with a prompt, and never opened.
TEST(PrivacyPageTest, OpensOnlyASafeConfiguredAddress) {
  GameScene scene;
  scene.Open();
  std::vector<std::string> opened;
  PrivacyPage::SetOpener([&](const std::string& url) { opened.push_back(url); });
  Settings& settings = Settings::Instance();
  const std::string before = settings.Get(PrivacyPage::kSetting);

  const std::string good = "https://petnest.example/privacy.html?lang=zh#top";
  ASSERT_TRUE(settings.Set(PrivacyPage::kSetting, good));
  ConsentGate::Ask();
  scene.Seconds(0.5);
  scene.Tap("YinSDialog/Panel/box/btn_ys");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], good);

  for (const std::string& bad :
       {std::string(""), std::string("petnest.example/privacy"), std::string("file:///etc/passwd"),
        std::string("javascript:alert(1)"), std::string("ftp://petnest.example/"),
        std::string("https://"), std::string("https://petnest.example/a b"),
        std::string("https://petnest.example/\n; rm -rf ~"), std::string("http://x/\x7f"),
        std::string("https://@evil/"), std::string("-https://petnest.example/")}) {
    ASSERT_TRUE(settings.Set(PrivacyPage::kSetting, bad));
    EXPECT_FALSE(PrivacyPage::Open()) << bad;
  }
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(PrivacyPage::IsSafeUrl("HTTP://petnest.example"));
  scene.Seconds(0.1);
  EXPECT_TRUE(scene.Prompted(PrivacyPage::kMissingPrompt));
  settings.Set(PrivacyPage::kSetting, before);
  PrivacyPage::SetOpener(nullptr);
}

// A tap beside the consent dialog is no answer; its buttons answer and close it.
TEST(ConsentDialog, ClosesOnlyThroughItsButtons) {
  GameScene scene;
  scene.Open();
  ConsentGate::Ask();
  scene.Seconds(0.5);
  scene.Driver().TapAt(scene.Driver().DesignToScreen({20, 20}));
  scene.Seconds(0.5);
  EXPECT_TRUE(scene.Driver().IsVisible("YinSDialog/Panel/box/btn_ok"));
  EXPECT_EQ(scene.gm().privacyAgree, 0);
  scene.Tap("YinSDialog/Panel/box/btn_cancel");
  scene.Seconds(0.5);
  EXPECT_FALSE(scene.Driver().IsVisible("YinSDialog/Panel/box/btn_ok"));
  EXPECT_EQ(scene.gm().privacyAgree, ConsentGate::kDeclined);
  EXPECT_FALSE(ConsentGate::Granted());
}

// In debug the overlay counts the frames of each second; a tap runs its action.
TEST(StatusOverlay, CountsFramesInDebugAndRunsItsAction) {
  GameScene scene;
  scene.Open();
  GameManager::isDebug = true;
  int taps = 0;
  StatusDialog* status = StatusDialog::Attach(*scene.View().topCanvas, [&] { ++taps; });
  ASSERT_NE(status, nullptr);
  status->show(-300, 560);
  scene.Seconds(1.05);
  EXPECT_EQ(status->txt_fps->GetText(), "fps:30");
  scene.Driver().TapAt(scene.Driver().ScreenPositionOf(status->GetNode()));
  EXPECT_EQ(taps, 1);
  GameManager::isDebug = false;
}
