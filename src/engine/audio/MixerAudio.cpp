/*
 * Plays sounds through SDL_mixer, taking each from a resource file or, failing that, from the
 * synthesizer wrapped as an in-memory WAV. Effects are decoded whole into chunks_, while music is
 * opened as a stream in music_ whose bytes stay beside it. Both maps also remember failures, so a
 * bad key is read and logged once per map. Open must succeed before an object exists, because the
 * destructor closes the device and the audio subsystem.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/SoundSynth.h"
#include "engine/resources/ResourceStore.h"

namespace {

constexpr int kMusicChannels = 0;   // music plays on SDL_mixer's own music stream
constexpr int kEffectChannels = 8;  // the effect channel: overlapping one-shots

// A RIFF/WAVE file in memory around 16-bit stereo PCM, which SDL_mixer can load like a file
// and convert to whatever the device wants.
std::vector<uint8_t> MakeWav(const SynthSound& sound) {
  // The samples are interleaved 16-bit values, two bytes each, and the header in front of them
  // takes 44 bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  size_t pos = 0;
  // Writes the low byte first, as RIFF requires: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
  auto put = [&](uint32_t v, int width) {
    for (int i = 0; i < width; ++i) out[pos++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto tag = [&](const char(&t)[5]) {
    for (int i = 0; i < 4; ++i) out[pos++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(2, 2);  // stereo
  put(static_cast<uint32_t>(sound.frequency), 4);
  // Bytes per second: a stereo 16-bit frame is 4 bytes, so 44100 Hz gives 176400.
  put(static_cast<uint32_t>(sound.frequency) * 4, 4);
  put(4, 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  if (dataBytes) std::memcpy(out.data() + pos, sound.samples.data(), dataBytes);
  return out;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(const ResourceStore& resources, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> audio(new MixerAudio(resources));
  Uint16 format = 0;
  // Reads back the rate and channel count in use, since Bytes synthesizes at this rate and Length
  // divides by both.
  Mix_QuerySpec(&audio->frequency_, &format, &audio->channels_);
  Mix_AllocateChannels(kEffectChannels + kMusicChannels);
  return audio;
}

MixerAudio::~MixerAudio() {
  // Playback stops first, then the music and chunks are freed while the mixer is still open, and
  // only then is the device closed.
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [key, music] : music_) {
    if (music.music) Mix_FreeMusic(music.music);
  }
  for (auto& [key, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<uint8_t> MixerAudio::Bytes(const std::string& key) {
  // A real file (a resource "audio/<name>.ogg" or ".wav") wins over the generated sound.
  if (auto bytes = resources_.ReadBytes(key, {".ogg", ".wav"})) return std::move(*bytes);
  SynthSound sound = recipes_.Synthesize(key, frequency_);
  if (sound.samples.empty()) return {};
  return MakeWav(sound);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& key) {
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  std::vector<uint8_t> bytes = Bytes(key);
  if (!bytes.empty()) {
    // The mixer decodes the whole sound here, so the local bytes may go afterwards; the final 1
    // makes it free the SDL_RWops too.
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) spdlog::error("audio: cannot decode '{}': {}", key, Mix_GetError());
  } else {
    spdlog::warn("audio: no sound '{}'", key);
  }
  // A null is stored as well, which stops later calls from reading and logging the key again.
  chunks_[key] = chunk;
  return chunk;
}

MixerAudio::Music* MixerAudio::LoadMusic(const std::string& key) {
  auto it = music_.find(key);
  if (it != music_.end()) return it->second.music ? &it->second : nullptr;
  // The entry is created before loading so that the bytes already sit at their final address; map
  // nodes do not move, so the returned pointer stays valid as other keys are added.
  Music& m = music_[key];
  m.bytes = Bytes(key);
  if (!m.bytes.empty()) {
    // The bytes stay alive beside the stream, which reads them while it plays.
    m.music =
        Mix_LoadMUS_RW(SDL_RWFromConstMem(m.bytes.data(), static_cast<int>(m.bytes.size())), 1);
    if (!m.music) spdlog::error("audio: cannot decode music '{}': {}", key, Mix_GetError());
  } else {
    spdlog::warn("audio: no music '{}'", key);
  }
  return m.music ? &m : nullptr;
}

bool MixerAudio::Load(const std::string& key) {
  // Music keys are decoded as streams when played; loading one checks it exists.
  if (music_.count(key)) return music_[key].music != nullptr;
  return Chunk(key) != nullptr;
}

double MixerAudio::Length(const std::string& key) {
  if (auto it = music_.find(key); it != music_.end() && it->second.music) {
    return Mix_MusicDuration(it->second.music);
  }
  Mix_Chunk* chunk = Chunk(key);
  if (!chunk) return 0;
  // Two bytes per sample and channel: in stereo at 44100 Hz, 88200 bytes / 4 / 44100 = 0.5 s.
  int bytesPerFrame = 2 * channels_;
  return static_cast<double>(chunk->alen) / bytesPerFrame / frequency_;
}

void MixerAudio::PlayMusic(const std::string& key, bool loop) {
  Music* m = LoadMusic(key);
  // An unplayable key returns before the halt, so the current track goes on.
  if (!m) return;
  Mix_HaltMusic();
  // For music, 1 means one play and -1 endless; for Mix_PlayChannel below, 0 means no repeat.
  if (Mix_PlayMusic(m->music, loop ? -1 : 1) != 0) {
    spdlog::error("audio: cannot play music '{}': {}", key, Mix_GetError());
  }
}

void MixerAudio::StopMusic() { Mix_HaltMusic(); }

bool MixerAudio::IsMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void MixerAudio::PlaySound(const std::string& key) {
  Mix_Chunk* chunk = Chunk(key);
  if (!chunk) return;
  if (Mix_PlayChannel(-1, chunk, 0) < 0) {
    // Every effect channel busy: cut the one that has played longest.
    int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      Mix_PlayChannel(oldest, chunk, 0);
    }
  }
}

void MixerAudio::SetMusicVolume(float volume) {
  Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::SetSoundVolume(float volume) {
  soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // Channel -1 applies the volume to all effect channels; 0.5 becomes 64 of 128.
  Mix_Volume(-1, static_cast<int>(soundVolume_ * MIX_MAX_VOLUME));
}

std::unique_ptr<AudioBackend> CreateAudio(const ResourceStore& resources, bool wantDevice) {
  if (wantDevice) {
    std::string error;
    if (auto mixer = MixerAudio::Open(resources, &error)) return mixer;
    spdlog::info("audio: no audio device ({}); playing silently", error);
  }
  // Headless, the sounds the game's table names are the ones that exist.
  return std::make_unique<NullAudio>(SoundRecipes::FromResources(resources).Keys());
}
