#pragma once

#include <functional>
#include <string>

class AudioBackend;

// The one audio front of the game: the looping background music and one-shot sound effects,
// each switchable by the player, played on the engine's two channels (the running app's audio
// unless a backend is set). Each game context keeps one.
class AudioMgr {
 public:
  // The current game's.
  static AudioMgr& instance();

  // Effects enabled (follows the saved sound setting).
  bool isPlaySound = true;
  std::string musicClip;  // the loaded music's key; empty until loaded

  // Tests point the front at their own backend; nullptr returns to the app's.
  static void SetBackend(AudioBackend* backend);

  // Loads the music `name` and then calls `action` (the engine's backend loads at once).
  void loadMusic(const std::string& name, std::function<void()> action);
  // Plays the loaded music from its start; nothing before it has loaded.
  void playMusic(bool loop = true);
  void stopMusic();
  // One effect, when effects are on; a missing sound plays nothing.
  void playSound(const std::string& name);
  // playSound on the one instance.
  static void Play(const std::string& name) { instance().playSound(name); }

 private:
  AudioBackend* Backend() const;

  AudioBackend* backend_ = nullptr;  // set by tests; null: the running app's
};
