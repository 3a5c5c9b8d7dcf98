/*
 * Exercises sound at three levels: the null backend's log of calls, the synthesis of samples from
 * a JSON table of recipes, and the mixer backend playing through SDL's dummy driver. The same
 * "audio/..." keys run through all of them. The mixer tests copy the shipped table into a
 * temporary folder, where a real WAV file can stand beside the generated sounds and take
 * precedence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SoundSynth.h"
#include "engine/resources/ResourceStore.h"

namespace fs = std::filesystem;

namespace {

// Every sound key the game plays.
const std::vector<std::string> kGameSounds = {"audio/bg",      "audio/click", "audio/xiang",
                                              "audio/upgrade", "audio/shui",  "audio/posui",
                                              "audio/gold",    "audio/baozha"};

// The game's own sound table, from its assets.
SoundRecipes ShippedRecipes() {
  // The store is a temporary that ends with this statement, so the recipes must have read all they
  // need by then.
  return SoundRecipes::FromResources(ResourceStore(PETNEST_ASSETS_DIR));
}

TEST(NullAudio, RecordsMusicAndEffectCalls) {
  // The constructor's list decides which keys exist for this backend; "audio/missing" is left out
  // on purpose.
  NullAudio audio({"audio/bg", "audio/click", "audio/gold"});
  audio.PlayMusic("audio/bg", true);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.MusicKey(), "audio/bg");
  EXPECT_TRUE(audio.MusicLoops());
  audio.PlaySound("audio/click");
  audio.PlaySound("audio/missing");  // plays nothing
  audio.PlaySound("audio/gold");
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.SoundsPlayed(), (std::vector<std::string>{"audio/click", "audio/gold"}));
  // Music, click, gold and stop make four; the missing sound leaves no entry, which puts the stop
  // at index 3.
  ASSERT_EQ(audio.Calls().size(), 4u);
  EXPECT_EQ(audio.Calls()[0].op, "music");
  EXPECT_TRUE(audio.Calls()[0].loop);
  EXPECT_EQ(audio.Calls()[3].op, "stop_music");
  EXPECT_FALSE(audio.Load("audio/missing"));
  EXPECT_EQ(audio.Length("audio/missing"), 0);
}

TEST(SoundSynth, EverySoundTheGameNamesIsGeneratedFromItsTable) {
  const SoundRecipes recipes = ShippedRecipes();
  std::vector<std::string> keys = recipes.Keys();
  std::vector<std::string> wanted = kGameSounds;
  std::sort(keys.begin(), keys.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(keys, wanted);  // the table names exactly the sounds the game plays
  // Holds the samples of the sounds already checked, so that two keys giving identical audio are
  // caught.
  std::vector<std::vector<int16_t>> seen;
  for (const auto& key : kGameSounds) {
    SCOPED_TRACE(key);
    SynthSound s = recipes.Synthesize(key, 44100);
    ASSERT_FALSE(s.samples.empty());
    int peak = 0;
    // Widening to int matters at the edge: the magnitude of -32768 does not fit in an int16_t.
    for (int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000);   // audible
    EXPECT_LT(peak, 32000);  // not clipped
    if (key == "audio/bg") {
      EXPECT_GE(s.Seconds(), 10.0);
      // Seamless loop: it starts and ends close to silence.
      EXPECT_LT(std::abs(s.samples.front()), 200);
      EXPECT_LT(std::abs(s.samples.back()), 200);
    } else {
      EXPECT_LT(s.Seconds(), 1.5);  // effects are short
    }
    for (const auto& other : seen) EXPECT_NE(other, s.samples);
    seen.push_back(s.samples);
  }
  EXPECT_TRUE(recipes.Synthesize("audio/nothing").samples.empty());
  // The "audio/" prefix may be left out, and the result carries the sample rate that was asked
  // for.
  EXPECT_EQ(recipes.Synthesize("click", 22050).frequency, 22050);
}

TEST(SoundSynth, ATableEntryThatIsNoRecipeIsRefusedByName) {
  SoundRecipes recipes;
  std::string error;
  // One bad entry refuses the whole table: "click" is valid here, yet no key is kept.
  EXPECT_FALSE(recipes.Parse(R"({"click": "tap", "gold": "boom"})", &error));
  EXPECT_NE(error.find("gold"), std::string::npos) << error;
  EXPECT_TRUE(recipes.Keys().empty());
  EXPECT_FALSE(recipes.Parse("[1, 2]", &error));
  // An entry under "_" does not make the table fail.
  EXPECT_TRUE(recipes.Parse(R"({"_": "note", "click": "tap"})", &error));
  EXPECT_EQ(recipes.RecipeFor("audio/click"), "tap");
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its audio starts, so it must be set before the mixer opens. The
    // dummy driver needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    root = fs::temp_directory_path() / ("petnest_audio_" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
    // copy_file throws if the target exists, so TearDown has to clear the folder between tests.
    fs::copy_file(fs::path(PETNEST_ASSETS_DIR) / "audio" / "sounds.json",
                  root / "audio" / "sounds.json");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(MixerTest, PlaysGeneratedSoundsAndPrefersRealFiles) {
  // A real two-second "audio/click" replaces the generated one.
  const SoundRecipes recipes = ShippedRecipes();
  SynthSound two = recipes.Synthesize("audio/bg", 44100);
  // 44,100 frames × 2 channels × 2 seconds is 176,400 samples, or 352,800 bytes. The music lasts
  // at least ten seconds, so this shortens it.
  two.samples.resize(44100 * 2 * 2);
  {
    // The block closes the stream, so the file is fully written before the store and the mixer
    // read it.
    std::ofstream f(root / "audio" / "click.wav", std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(two.samples.size() * 2);
    f.write("RIFF", 4);
    // A RIFF size leaves out the first 8 bytes: 36 bytes of remaining header plus the data,
    // 352,836 here.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, 2 channels, 44,100 frames a second, 176,400 bytes a
    // second, 4 bytes a frame and 16 bits a sample. These must agree with the samples or the
    // measured length would be off.
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(two.samples.data()), bytes);
  }
  ResourceStore resources(root.string());
  std::string error;
  auto audio = MixerAudio::Open(resources, &error);
  ASSERT_TRUE(audio) << error;

  // Generated effects stay under 1.5 seconds, so a length of 2 shows that the file was used.
  // "audio/gold" has no file and keeps its synthesized length.
  EXPECT_NEAR(audio->Length("audio/click"), 2.0, 0.05);
  EXPECT_NEAR(audio->Length("audio/gold"), recipes.Synthesize("audio/gold").Seconds(), 0.05);
  for (const auto& key : kGameSounds) EXPECT_TRUE(audio->Load(key)) << key;

  audio->PlayMusic("audio/bg", true);
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_NEAR(audio->Length("audio/bg"), recipes.Synthesize("audio/bg").Seconds(), 0.1);
  for (int i = 0; i < 12; ++i) audio->PlaySound("audio/click");  // more than the channels
  audio->PlaySound("audio/none");
  EXPECT_FALSE(audio->Load("audio/none"));
  audio->StopMusic();
  EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST_F(MixerTest, WithoutADeviceWantedTheNullBackendIsUsed) {
  ResourceStore resources(root.string());
  auto audio = CreateAudio(resources, false);
  ASSERT_TRUE(audio);
  // Both backends share one interface, so the cast is what tells which of them was made.
  EXPECT_NE(dynamic_cast<NullAudio*>(audio.get()), nullptr);
  EXPECT_TRUE(audio->Load("audio/click"));  // the sounds of the game's table exist
  EXPECT_FALSE(audio->Load("audio/none"));
}

}  // namespace
