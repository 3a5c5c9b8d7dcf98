/*
 * Matches posted rewards to the request that asked for them, using a map shared by all requests
 * and one event subscription each. Ask takes over the placement, and Cancel gives up entry,
 * callback and subscription together.
 */
#include "ui/ads/RewardedVideoRequest.h"

#include <map>

#include "core/events/GameEvent.h"

namespace {
// The request that holds each placement now.
std::map<std::string, RewardedVideoRequest*>& holders() {
  static std::map<std::string, RewardedVideoRequest*> map;
  return map;
}
}  // namespace

RewardedVideoRequest::~RewardedVideoRequest() { Cancel(); }

ADTool::Request RewardedVideoRequest::Ask(const std::string& placement, int amount,
                                          Granted granted) {
  Cancel();
  auto& map = holders();
  // The old holder's Cancel erases its entry, so the entry is written anew below.
  if (auto found = map.find(placement); found != map.end() && found->second != this)
    found->second->Cancel();
  placement_ = placement;
  amount_ = amount;
  granted_ = std::move(granted);
  map[placement] = this;
  // Subscribed before asking: with ads skipped the reward is posted inside the ask.
  subscription_ =
      EventSubscription(AppEvent::AD_jl, [this](const BaseEventVo* vo) { OnReward(vo); });
  const ADTool::Request result = ADTool::RequestRewardAd(placement, amount);
  if (result == ADTool::Request::Loading) Cancel();
  return result;
}

void RewardedVideoRequest::Cancel() {
  auto& map = holders();
  if (auto found = map.find(placement_); found != map.end() && found->second == this)
    map.erase(found);
  granted_ = nullptr;
  subscription_.reset();
}

void RewardedVideoRequest::OnReward(const BaseEventVo* vo) {
  // Other placements and amounts arrive on the same event and are passed over.
  if (!vo || !granted_ || vo->valstr != placement_ || vo->valint != amount_) return;
  Granted granted = std::move(granted_);
  // Cancelled before the callback runs, so that the callback can Ask again without losing the new
  // request.
  Cancel();
  granted();
}
