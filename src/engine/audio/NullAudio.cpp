/*
 * Stands in for a real device by logging calls and tracking which music would be playing. Length
 * is not logged, and the music state changes only for known keys.
 */
#include <algorithm>

#include "engine/audio/AudioBackend.h"

NullAudio::NullAudio(std::vector<std::string> knownKeys) : known_(std::move(knownKeys)) {}

bool NullAudio::Knows(const std::string& key) const {
  return known_.empty() || std::find(known_.begin(), known_.end(), key) != known_.end();
}

bool NullAudio::Load(const std::string& key) {
  calls_.push_back({"load", key});
  return Knows(key);
}

double NullAudio::Length(const std::string& key) { return Knows(key) ? 1.0 : 0.0; }

void NullAudio::PlayMusic(const std::string& key, bool loop) {
  calls_.push_back({"music", key, loop});
  // The call is already logged, but an unknown key leaves the current music state untouched.
  if (!Knows(key)) return;
  musicKey_ = key;
  musicLoop_ = loop;
  musicPlaying_ = true;
}

void NullAudio::StopMusic() {
  // Logs the last started key, which StopMusic does not clear.
  calls_.push_back({"stop_music", musicKey_});
  musicPlaying_ = false;
}

void NullAudio::PlaySound(const std::string& key) {
  // Unlike PlayMusic, an unknown key leaves no entry, so SoundsPlayed lists only sounds that
  // exist.
  if (Knows(key)) calls_.push_back({"sound", key});
}

void NullAudio::SetMusicVolume(float volume) {
  calls_.push_back({"music_volume", "", false, volume});
}
void NullAudio::SetSoundVolume(float volume) {
  calls_.push_back({"sound_volume", "", false, volume});
}

std::vector<std::string> NullAudio::SoundsPlayed() const {
  std::vector<std::string> keys;
  for (const auto& c : calls_) {
    if (c.op == "sound") keys.push_back(c.key);
  }
  return keys;
}
