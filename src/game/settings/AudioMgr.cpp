#include "game/settings/AudioMgr.h"

#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"

namespace {
AudioBackend*& OwnBackend() {
  static AudioBackend* backend = nullptr;
  return backend;
}
}  // namespace

AudioMgr& AudioMgr::instance() {
  static AudioMgr mgr;
  return mgr;
}

void AudioMgr::SetBackend(AudioBackend* backend) { OwnBackend() = backend; }

AudioBackend* AudioMgr::Backend() const {
  if (OwnBackend()) return OwnBackend();
  App* app = App::Current();
  return app ? app->Audio() : nullptr;
}

void AudioMgr::loadMusic(const std::string& name, std::function<void()> action) {
  AudioBackend* audio = Backend();
  if (!audio || !audio->Load(name)) return;
  musicClip = name;
  if (action) action();
}

void AudioMgr::playMusic(bool loop) {
  AudioBackend* audio = Backend();
  if (!audio || musicClip.empty()) return;
  audio->PlayMusic(musicClip, loop);
}

void AudioMgr::stopMusic() {
  AudioBackend* audio = Backend();
  if (audio && audio->IsMusicPlaying()) audio->StopMusic();
}

void AudioMgr::playSound(const std::string& name) {
  if (!isPlaySound) return;
  if (AudioBackend* audio = Backend()) audio->PlaySound(name);
}
