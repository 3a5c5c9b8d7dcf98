/*
 * Matches a posted reward to the request that asked for it, using a per-game map from placement to
 * its current holder. Ask takes over the placement and subscribes, OnReward pays out, and Cancel
 * undoes both.
 */
#include "ui/ads/RewardedVideoRequest.h"

#include <map>

#include "core/events/GameEvent.h"
#include "core/state/GameContext.h"

namespace {
// The request that holds each placement now, per game.
struct PlacementHolders {
  // Not owning; the destructor's Cancel removes the entry before the pointer dangles.
  std::map<std::string, RewardedVideoRequest*> map;
};
}  // namespace

RewardedVideoRequest::~RewardedVideoRequest() { Cancel(); }

ADTool::Request RewardedVideoRequest::Ask(const std::string& placement, int amount,
                                          Granted granted) {
  // Must precede the new placement_, since Cancel finds the old entry by it.
  Cancel();
  auto& map = GameContext::Current().part<PlacementHolders>().map;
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
  if (auto* holders = GameContext::FindPart<PlacementHolders>()) {
    auto& map = holders->map;
    // A newer holder's entry is left alone.
    if (auto found = map.find(placement_); found != map.end() && found->second == this)
      map.erase(found);
  }
  granted_ = nullptr;
  subscription_.reset();
}

void RewardedVideoRequest::OnReward(const BaseEventVo* vo) {
  if (!vo || !granted_ || vo->valstr != placement_ || vo->valint != amount_) return;
  // Moved out and cancelled first, so a callback that calls Ask again keeps its new request.
  Granted granted = std::move(granted_);
  Cancel();
  granted();
}
