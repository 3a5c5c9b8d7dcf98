/*
 * Forwards music and effect requests to the backend, which is looked up again on each call, so a
 * request made with no backend does nothing.
 */
#include "game/settings/AudioMgr.h"

#include "core/state/GameContext.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"

AudioMgr& AudioMgr::instance() { return GameContext::Current().part<AudioMgr>(); }

void AudioMgr::SetBackend(AudioBackend* backend) { instance().backend_ = backend; }

AudioBackend* AudioMgr::Backend() const {
  if (backend_) return backend_;
  App* app = App::Current();
  return app ? app->Audio() : nullptr;
}

// The key changes only after a successful load. A failed one leaves the earlier clip in place and
// skips the action, which otherwise runs before this returns.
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
