#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "services/ads/VideoPresenter.h"

class Text;
class Image;

// The on-screen rewarded "video" of the desktop build (assets/prefab/ads/RewardVideoOverlay.json):
// a dimmed screen, a panel with a little animated scene, a countdown and a close button that
// works the whole time. Closing before the countdown ends reports ClosedEarly; after it,
// Watched. Either way the overlay takes itself away. It counts game time, frame by frame,
// and answers on the main thread.
class RewardVideoView : public Behaviour {
 public:
  using Finished = std::function<void(VideoOutcome)>;

  static constexpr const char* kPlayingText = "广告视频播放中";
  static constexpr const char* kRewardedText = "奖励已到账，可关闭";
  static constexpr const char* kCloseText = "关闭";

  // Starts the video: `seconds` to watch, `finished` called once when it is closed (or with
  // Failed when the overlay is torn down before that). `pet` is the emoji that plays in it.
  void Play(int seconds, Finished finished, const std::string& pet = "🐶");
  // The close button.
  void OnClose();

  bool Playing() const { return static_cast<bool>(finished_); }
  bool Rewarded() const { return rewarded_; }
  // Game seconds since it started playing.
  double Elapsed() const { return elapsed_; }

  // The parts, bound from the template.
  Text* countText_ = nullptr;
  Text* titleText_ = nullptr;
  Image* closeImage_ = nullptr;
  Text* closeText_ = nullptr;
  Node* panel_ = nullptr;
  Node* pet_ = nullptr;
  Node* shadow_ = nullptr;
  Node* bar_ = nullptr;
  Node* progress_ = nullptr;
  std::vector<Node*> sparkles_;
  std::vector<Node*> clouds_;

 protected:
  void Awake() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
  void OnDestroy() override;

 private:
  void Animate();
  void ShowProgress();
  void Finish(VideoOutcome outcome);

  Text* petText_ = nullptr;

  Finished finished_;
  int seconds_ = 0;
  double elapsed_ = 0;
  int shownSeconds_ = -1;  // the number the countdown text shows now
  bool rewarded_ = false;
  float progressWidth_ = 0;  // the progress bar's full width
};
