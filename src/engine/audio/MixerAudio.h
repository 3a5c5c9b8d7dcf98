#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundSynth.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// Audio through SDL_mixer: music on the mixer's music stream, effects on a small group of
// channels so they can overlap (the oldest one is cut when all are busy).
class MixerAudio : public AudioBackend {
 public:
  // Opens the device; null with `error` set when there is none.
  static std::unique_ptr<MixerAudio> Open(const ResourceStore& resources, std::string* error);
  ~MixerAudio() override;

  bool Load(const std::string& key) override;
  double Length(const std::string& key) override;
  void PlayMusic(const std::string& key, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void PlaySound(const std::string& key) override;
  void SetMusicVolume(float volume) override;
  void SetSoundVolume(float volume) override;

 private:
  struct Music {
    std::vector<uint8_t> bytes;  // what the stream reads from
    Mix_Music* music = nullptr;
  };
  explicit MixerAudio(const ResourceStore& resources)
      : resources_(resources), recipes_(SoundRecipes::FromResources(resources)) {}
  std::vector<uint8_t> Bytes(const std::string& key);
  Mix_Chunk* Chunk(const std::string& key);
  Music* LoadMusic(const std::string& key);

  const ResourceStore& resources_;
  SoundRecipes recipes_;
  int frequency_ = 44100;
  int channels_ = 2;
  std::map<std::string, Mix_Chunk*> chunks_;  // null entry = known missing
  std::map<std::string, Music> music_;
  float soundVolume_ = 1;
};
