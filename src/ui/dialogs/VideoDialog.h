#pragma once

#include <functional>
#include <memory>

#include "services/ads/VideoPresenter.h"
#include "ui/frame/BaseDialog.h"

class Text;
class Button;

// The desktop build's rewarded "video": a full-screen player with a countdown. While it runs
// the player may skip (no reward); once it has run out the close button collects the reward.
class VideoDialog : public BaseDialog {
 public:
  static constexpr const char* kTemplate = "prefab/scene/base/VideoDialog";

  Text* txt_time = nullptr;
  Button* btn_skip = nullptr;
  Button* btn_close = nullptr;
  float timeLeft = 0;

  // Starts a video of `seconds`; `finished` is told once how it ended.
  void play(int seconds, std::function<void(VideoOutcome)> finished);
  void onSkip();
  void onClose();

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void End(VideoOutcome outcome);
  void ShowTime();
  std::function<void(VideoOutcome)> finished_;
  bool playing_ = false;
};

// Puts videos on screen through a VideoDialog under the prompt layer (above every dialog).
// Without a screen yet the video counts as watched at once, as on a headless run.
class ScreenVideoPresenter final : public VideoPresenter {
 public:
  void Present(int seconds, std::function<void(VideoOutcome)> finished) override;
};
