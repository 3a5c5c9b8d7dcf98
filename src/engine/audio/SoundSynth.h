#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Synthesised sounds for every sound key the game plays, so it has sound without any files:
// short effects (click, coins, chest, upgrade, water, shatter, burst) and a gentle looping
// background tune. Output is 16-bit signed stereo PCM at `frequency`.
struct SynthSound {
  std::vector<int16_t> samples;  // interleaved left/right
  int frequency = 44100;
  double Seconds() const { return samples.size() / 2.0 / frequency; }
};

// The names ("bg", "click", …) that SynthesizeSound knows, i.e. "audio/<name>" keys.
const std::vector<std::string>& SynthSoundNames();
// The sound for a key ("audio/click" or "click"); empty samples for an unknown name.
SynthSound SynthesizeSound(const std::string& key, int frequency = 44100);
