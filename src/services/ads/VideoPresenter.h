#pragma once

#include <functional>

// How a video ended on screen. Only a video watched to the end earns its reward.
enum class VideoOutcome { Watched, ClosedEarly, Failed };

// Puts the desktop "video" on screen: a countdown of `seconds`, then a close button. The
// interface layer implements it; Present is called on the main thread, and `finished` is called
// once, from any thread, when the player closes it.
class VideoPresenter {
 public:
  static constexpr int kVideoSeconds = 5;
  virtual ~VideoPresenter() = default;
  virtual void Present(int seconds, std::function<void(VideoOutcome)> finished) = 0;
};

// Used when nothing is on screen to show a video (headless runs): every video counts as
// watched at once.
class InstantVideoPresenter final : public VideoPresenter {
 public:
  void Present(int, std::function<void(VideoOutcome)> finished) override {
    finished(VideoOutcome::Watched);
  }
};
