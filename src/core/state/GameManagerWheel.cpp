// The lucky wheel's prize draw and prizes; the wheel dialog animates to what is drawn here.
#include <numeric>

#include "core/random/RandomSource.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"

GameManager::WheelSpin GameManager::drawWheelSpin() {
  // Summed from the table itself, so the draw follows any change to the weights.
  const int sum = std::accumulate(kWheelWeights.begin(), kWheelWeights.end(), 0);
  WheelSpin spin;
  spin.segment = WheelSegmentFor(static_cast<int>(Random::Get().Range(0, sum)));
  spin.turns = static_cast<int>(Random::Get().Range(2, 4));
  return spin;
}

// Finds the first segment whose running sum reaches r. If the weights began 10, 20, then r from 0
// to 10 would give segment 0 and 11 to 30 segment 1.
int GameManager::WheelSegmentFor(int r) {
  int sum = 0;
  for (int i = 0; i < kWheelSegments; ++i) {
    sum += kWheelWeights[i];
    if (sum >= r) return i;
  }
  // Reached only when r is above the total weight.
  return kWheelSegments - 1;
}

// Segments 0 to 6 have their own case; any other number falls to the default prize.
std::vector<ChildParamVo> GameManager::WheelPrize(int segment) {
  switch (segment) {
    case 0:
      return {ChildParamVo::Reward("zuan", 0, 10)};
    case 1:
      return DataTool::getBuildSkinAry(std::vector<int>{4, 6});
    case 2:
      return {ChildParamVo::Reward("travel", 0, 5)};
    case 3:
      return DataTool::getBuildSkinAry(std::vector<int>{7, 8});
    case 4:
      return {ChildParamVo::Reward("zuan", 0, 50)};
    case 5:
      return {ChildParamVo::Reward("food", 2, 1)};
    case 6:
      return DataTool::getBuildSkinAry(std::vector<int>{2, 3});
    default:
      return {ChildParamVo::Reward("travel", 0, 10)};
  }
}
