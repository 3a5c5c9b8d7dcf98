#pragma once

#include <functional>
#include <string>

#include "core/events/EventBus.h"
#include "services/ads/ADTool.h"

// One feature's ask for a rewarded video: who asked (the object that holds the request), for
// what (a placement and its number, as carried by "AD_jl") and what to do when the reward
// comes. The reward is handed over once, and only while the request is still pending:
//   - the request that holds a placement is the last one that asked for it (the video carries
//     the last placement set, so an earlier ask for the same placement stops being pending);
//   - a second "AD_jl" for the same ask, or one that arrives after Cancel, does nothing;
//   - a request that goes away (its owner destroyed) is cancelled.
// Features that pay for a video hold one of these as a member, Ask when the player presses
// the video button and Cancel when what the video would pay is no longer on offer (paid
// plainly, closed). The feature still counts the watched video itself (gkNum) where its
// rules say so. Main thread only.
//
//   RewardedVideoRequest doubleRequest_;                      // a member of the dialog
//   doubleRequest_.Ask(ADType::turntableitem, 2, [this] { PayDoubled(); });
//   doubleRequest_.Cancel();                                  // paid plainly meanwhile
class RewardedVideoRequest {
 public:
  using Granted = std::function<void()>;

  RewardedVideoRequest() = default;
  ~RewardedVideoRequest();
  RewardedVideoRequest(const RewardedVideoRequest&) = delete;
  RewardedVideoRequest& operator=(const RewardedVideoRequest&) = delete;

  // Asks the ad front for a video for `placement` with `amount` (ADTool::RequestRewardAd);
  // `granted` runs once when its reward arrives. Replaces this request's earlier ask. When no
  // video could be started (Loading) nothing stays pending.
  ADTool::Request Ask(const std::string& placement, int amount, Granted granted);
  // Drops the ask: a reward that arrives later pays nothing.
  void Cancel();
  bool Pending() const { return static_cast<bool>(granted_); }
  const std::string& Placement() const { return placement_; }

 private:
  void OnReward(const BaseEventVo* vo);

  std::string placement_;
  int amount_ = 0;
  Granted granted_;
  EventSubscription subscription_;
};
