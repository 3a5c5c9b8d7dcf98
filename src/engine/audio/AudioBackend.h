#pragma once

#include <memory>
#include <string>
#include <vector>

class ResourceStore;

// The game's two audio channels: one music track (usually looping) and one effect channel
// whose short sounds may overlap. Sounds are addressed by resource key ("audio/bg",
// "audio/click"); a file assets/audio/<name>.ogg or .wav is played when there is one,
// otherwise the sound is generated.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Makes `key` ready to play (decodes or generates it); false when there is no such sound.
  virtual bool Load(const std::string& key) = 0;
  // Length in seconds of a loaded or loadable sound; 0 when unknown.
  virtual double Length(const std::string& key) = 0;

  // Starts `key` on the music channel from its beginning, replacing what plays there.
  virtual void PlayMusic(const std::string& key, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  // Plays `key` once on the effect channel. A missing sound plays nothing.
  virtual void PlaySound(const std::string& key) = 0;

  // 0..1.
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetSoundVolume(float volume) = 0;
};

// Records every call; the backend of tests and of machines without an audio device.
class NullAudio : public AudioBackend {
 public:
  struct Call {
    std::string op;  // "load", "music", "stop_music", "sound", "music_volume", "sound_volume"
    std::string key;
    bool loop = false;
    float volume = 0;
  };

  // `knownKeys` empty: every key counts as a sound of 1 s; otherwise only those keys exist.
  explicit NullAudio(std::vector<std::string> knownKeys = {});

  bool Load(const std::string& key) override;
  double Length(const std::string& key) override;
  void PlayMusic(const std::string& key, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override { return musicPlaying_; }
  void PlaySound(const std::string& key) override;
  void SetMusicVolume(float volume) override;
  void SetSoundVolume(float volume) override;

  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  const std::string& MusicKey() const { return musicKey_; }
  bool MusicLoops() const { return musicLoop_; }
  // The sound keys played on the effect channel, in order.
  std::vector<std::string> SoundsPlayed() const;

 private:
  bool Knows(const std::string& key) const;
  std::vector<std::string> known_;
  std::vector<Call> calls_;
  std::string musicKey_;
  bool musicLoop_ = false;
  bool musicPlaying_ = false;
};

// The SDL_mixer backend when an audio device opens; otherwise a NullAudio after one log line.
// `resources` finds real sound files (kept by reference; must outlive the backend).
std::unique_ptr<AudioBackend> CreateAudio(const ResourceStore& resources, bool wantDevice);
