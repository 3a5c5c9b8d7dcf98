#include "ui/ads/RewardVideoView.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Whole seconds still to watch, rounded up, so the countdown shows 5 … 1 and never 0.
int SecondsLeft(int seconds, double elapsed) {
  double left = seconds - elapsed;
  return left <= 1e-6 ? 0 : static_cast<int>(std::ceil(left - 1e-6));
}
}  // namespace

void RewardVideoView::Awake() {
  petText_ = pet_->GetComponent<Text>();
  progressWidth_ = bar_->Size().x;
}

void RewardVideoView::Play(int seconds, Finished finished, const std::string& pet) {
  finished_ = std::move(finished);
  seconds_ = std::max(0, seconds);
  elapsed_ = 0;
  shownSeconds_ = -1;
  rewarded_ = false;
  titleText_->SetText(kPlayingText);
  closeText_->SetText(kCloseText);
  if (petText_) petText_->SetText(pet);
  ShowProgress();
  Animate();
}

void RewardVideoView::Update(float dt) {
  if (!finished_) return;
  elapsed_ += dt;
  if (!rewarded_) ShowProgress();
}

// Countdown text, progress bar and, once the time is up, the reward state.
void RewardVideoView::ShowProgress() {
  const int left = SecondsLeft(seconds_, elapsed_);
  float done = seconds_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / seconds_)) : 1.f;
  progress_->SetSize({progressWidth_ * done, progress_->Size().y});
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  if (left > 0) {
    countText_->SetText("<color=#ff6a00>" + std::to_string(left) + "</color>秒后可领取奖励");
    return;
  }
  rewarded_ = true;
  countText_->SetText(std::string("<color=#2f9e44>") + kRewardedText + "</color>");
  closeImage_->SetSprite("ui", "greenbtn");
  closeText_->outlineColor = Color{31, 110, 44, 255};
  Node* n = countText_->GetNode();
  n->SetLocalScale(1.25f);
  Tweens::Scale(n, 1.f, 0.35f).SetEase(Ease::OutBack);
}

// The little film: the pet hops with a squash on landing, its shadow breathes with it,
// sparkles twinkle and clouds drift. Every tween is bound to a node of the overlay and dies
// with it.
void RewardVideoView::Animate() {
  panel_->SetLocalScale(0.7f);
  Tweens::Scale(panel_, 1.f, 0.3f).SetEase(Ease::OutBack);
  const float y = pet_->AnchoredPosition().y;
  Tween hop = Tweens::Sequence(pet_);
  hop.Append(Tweens::AnchorPosY(pet_, y + 90, 0.38f).SetEase(Ease::OutQuad))
      .Append(Tweens::AnchorPosY(pet_, y, 0.38f).SetEase(Ease::InQuad))
      .Append(Tweens::Scale(pet_, Vector3{1.18f, 0.84f, 1}, 0.08f))
      .Append(Tweens::Scale(pet_, Vector3{1, 1, 1}, 0.14f).SetEase(Ease::OutBack))
      .SetLoops(-1);
  pet_->SetLocalRotation(-6);
  Tweens::Rotate(pet_, 6, 0.49f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  Tween breathe = Tweens::Sequence(shadow_);
  breathe.Append(Tweens::Scale(shadow_, 0.55f, 0.38f).SetEase(Ease::OutQuad))
      .Append(Tweens::Scale(shadow_, 1.f, 0.38f).SetEase(Ease::InQuad))
      .AppendInterval(0.22f)
      .SetLoops(-1);
  float delay = 0;
  for (Node* s : sparkles_) {
    s->SetLocalScale(0.5f);
    Tweens::Scale(s, 1.1f, 0.6f)
        .SetEase(Ease::InOutSine)
        .SetDelay(delay)
        .SetLoops(-1, LoopType::Yoyo);
    Tweens::Rotate(s, s->LocalRotation() + 360, 5).SetEase(Ease::Linear).SetLoops(-1);
    delay += 0.3f;
  }
  float drift = 60;
  for (Node* c : clouds_) {
    const float x = c->AnchoredPosition().x;
    Tweens::AnchorPosX(c, x + drift, 2.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    drift = -drift;
  }
}

void RewardVideoView::OnClose() {
  if (!finished_) return;
  Finish(rewarded_ ? VideoOutcome::Watched : VideoOutcome::ClosedEarly);
}

// Takes the overlay away first, then answers: the answer may already ask for the next video.
void RewardVideoView::Finish(VideoOutcome outcome) {
  Finished done = std::move(finished_);
  finished_ = nullptr;
  if (Node* n = GetNode()) {
    n->SetActive(false);
    n->Destroy();
  }
  if (done) done(outcome);
}

void RewardVideoView::OnDestroy() {
  if (!finished_) return;
  spdlog::warn("rewarded video overlay removed while the video was playing");
  Finished done = std::move(finished_);
  finished_ = nullptr;
  done(VideoOutcome::Failed);
}
