#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Signal.h"

// Frame-by-frame animation: shows its pictures one after the other on the Image or the
// SpriteRenderer of its node, each for `framesPerPicture` frames. Plays once, a number of
// cycles, or forever; onComplete fires when the last cycle ends.
class FrameAnimator : public Behaviour {
 public:
  struct Frame {
    Sprite sprite;
    std::string atlas;
    std::string name;
  };

  int framesPerPicture = 2;
  bool playOnStart = false;
  Signal<> onComplete;

  void SetFrames(std::vector<Frame> frames);
  // Looks the pictures up in the sprite library.
  void SetFrames(const std::string& atlas, const std::vector<std::string>& names);
  const std::vector<Frame>& Frames() const { return frames_; }

  // cycles: how many times through; -1 forever.
  void Play(int cycles = -1);
  void Stop();
  // Stops and shows one picture.
  void ShowFrame(int index);
  bool IsPlaying() const { return playing_; }
  int CurrentFrame() const { return index_; }

  std::unique_ptr<Component> CloneBlank() const override {
    return std::make_unique<FrameAnimator>();
  }
  void CloneFields(Component& copy, CloneContext& context) const override;

 protected:
  void Start() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void Show(int index);
  std::vector<Frame> frames_;
  bool playing_ = false;
  int cyclesLeft_ = -1;
  int index_ = 0;
  int tick_ = 0;
};
