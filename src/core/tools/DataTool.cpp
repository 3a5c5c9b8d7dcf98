#include "core/tools/DataTool.h"

#include <algorithm>
#include <charconv>

#include "core/config/BuildSkinVo.h"
#include "core/config/ChengjiuVo.h"
#include "core/config/SkillVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/random/RandomSource.h"
#include "core/state/GameContext.h"
#include "core/state/GameManager.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/GuideHand.h"
#include "core/tools/LogSink.h"

DataTool::GuideHands& DataTool::hands() { return GameContext::Current().part<GuideHands>(); }

namespace {
// Parses a whole decimal number; 0 when the text is not one.
int ToInt(const std::string& text) {
  // Stays 0 when from_chars finds no leading number or one too large for int.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
}  // namespace

void DataTool::chulijiangli(const std::vector<ChildParamVo>& childParamVos, int bs) {
  GameManager::Instance().grantRewards(childParamVos, bs);
}

// Draws one random skin per amount and merges repeats: amounts 3 and 5 that hit the same skin
// become one entry of 8. An amount whose draw finds no skin is dropped.
std::vector<ChildParamVo> DataTool::getBuildSkinAry(const std::vector<int>& numAry) {
  const auto& config = *GameManager::Instance().configManager;
  std::vector<ChildParamVo> list;
  for (const int n : numAry) {
    auto skin = config.getRandomSkin();
    if (!skin) continue;
    bool merged = false;
    for (auto& entry : list) {
      if (entry.paramInt == skin->id) {
        entry.paramLong += n;
        merged = true;
        break;
      }
    }
    if (!merged) list.push_back(ChildParamVo::Reward("buildskin", skin->id, n));
  }
  return list;
}

std::vector<ChildParamVo> DataTool::getBuildSkinAry(int minLimit, int maxLimit, int loopnum) {
  std::vector<int> numAry;
  for (int i = 0; i < loopnum; ++i) {
    // The + 1 is done in 64 bits, so a maxLimit of INT_MAX does not overflow.
    numAry.push_back(static_cast<int>(Random::Get().Range(minLimit, int64_t{maxLimit} + 1)));
  }
  return getBuildSkinAry(numAry);
}

ChildParamVo DataTool::getRandomFood() {
  // Compared as running sums 65, 100, 100: a draw of 70 fails the first and passes the second,
  // giving kind 1. The zero weight means kind 2 is never picked.
  static const int weights[] = {65, 35, 0};
  const int64_t c = Random::Get().Range(0, 100);
  int kind = 0;
  int64_t sum = 0;
  for (int i = 0; i < 3; ++i) {
    sum += weights[i];
    if (c < sum) {
      kind = i;
      break;
    }
  }
  return ChildParamVo::Reward("food", kind, 1);
}

std::vector<ChildParamVo> DataTool::getPetBox() {
  return {ChildParamVo::Reward("petbox", GameManager::Instance().GetRandomGiftType(), 1)};
}

// Picks the range for quality `type`, then rolls in its lower part for draws below 70 and in its
// upper part otherwise. With "5_15#10_30" and type 2, the pair is "10_30" and mid is 20, so the
// roll uses 10 to 20 or 20 to 30. A missing or malformed pair gives 0.
int DataTool::GetRandBuff(int type, const SkillVo& skillVo) {
  if (type < 1) return 0;
  // The pair at position `type` (1-based) of "l_h#l_h#…".
  std::string pair;
  size_t start = 0;
  for (int position = 1;; ++position) {
    const size_t end = skillVo.buff.find('#', start);
    if (position == type) {
      // The last pair has no '#' after it, so it takes the rest of the text.
      pair = skillVo.buff.substr(start, end == std::string::npos ? std::string::npos : end - start);
      break;
    }
    if (end == std::string::npos) return 0;  // no range for this quality
    start = end + 1;
  }
  const size_t split = pair.find('_');
  if (split == std::string::npos) return 0;
  const int low = ToInt(pair.substr(0, split));
  const int high = ToInt(pair.substr(split + 1));
  const int mid = (low + high) / 2;
  RandomSource& random = Random::Get();
  const int64_t c = random.Range(0, 100);
  if (c < 70) return static_cast<int>(random.Range(low, mid));
  return static_cast<int>(random.Range(mid, high));
}

int DataTool::GetRandBuff(int type, const std::shared_ptr<SkillVo>& skillVo) {
  return skillVo ? GetRandBuff(type, *skillVo) : 0;
}

std::string DataTool::ShowSkillStr(int skilltype, int skillval) {
  const std::string value = std::to_string(skillval);
  switch (skilltype) {
    case 1:
      return "每分钟额外获得金币+" + value;
    // Type 2 is the only percentage; the other values are flat amounts.
    case 2:
      return "每分钟额外获得金币+" + value + "%";
    case 3:
      return "每小时额外获得钻石+" + value;
    case 4:
      return "每分钟同科类额外获得金币+" + value;
    case 5:
      return "每小时额外获得旅行券+" + value;
    default:
      return "";
  }
}

void DataTool::reachChengjiu(int type, int64_t num) {
  GameManager& gm = GameManager::Instance();
  bool changed = false;
  for (const auto& achievement : gm.gameChengjiuVoAry) {
    const auto& row = achievement->chengjiuVo;
    if (!row || row->type != type || achievement->lv > row->maxlv) continue;
    achievement->num += num;
    changed = true;
    if (achievement->num >= achievement->getTotal() && achievement->lv < row->maxlv) {
      EventBus::Instance().post(GameEvent::chengjiu_complete);
    }
  }
  if (changed) gm.markChanged(SaveRecord::Chengjiu);
}

namespace {
// How far below the spot given for steps 1, 2 and 8 the hand is drawn (world units).
constexpr float kBoxHandDrop = 0.45f;
}  // namespace

void DataTool::showYindao(int index, float pos_x, float pos_y, float pos_z) {
  LogSink::Get().Write("yd:" + std::to_string(index));
  GameManager& gm = GameManager::Instance();
  if (gm.ydIndex == index) return;
  gm.ydIndex = index;
  placeYindao(index, pos_x, pos_y, pos_z);
  if (!GameManager::dadianurl.empty()) AnalyticsSink::Get().send("yd_" + std::to_string(index));
}

void DataTool::placeYindao(int index, float pos_x, float pos_y, float pos_z) {
  // The bob is about 15 design units (100 design units to a world unit), slow enough to
  // follow, and points the way the finger does.
  constexpr float kBobUnits = 15;
  constexpr float kBobSeconds = 0.4f;
  GuidePose pose;
  const bool inWorld = index == 1 || index == 2 || index == 8;
  pose.position = {pos_x, pos_y, inWorld ? pos_z : 0};
  pose.rotation = yindaoRotation(index);
  pose.seconds = kBobSeconds;
  if (inWorld) {
    pose.motion = GuideMotion::BobVertical;
    pose.distance = kBobUnits / 100;
    if (index == 1 || index == 2 || index == 8) {
      // Finger down, its tip on the box's (or nest's) upper half; the bob lifts it off and
      // back.
      pose.position.y -= kBoxHandDrop;
    }
  } else if (index == 3) {
    pose.motion = GuideMotion::BobSideways;
    pose.distance = kBobUnits;  // finger to the left: the bob draws it back to the right
  } else if (index >= 4 && index <= 9) {
    pose.motion = GuideMotion::BobVertical;
    pose.distance = kBobUnits;
  }
  // One hand at a time: the step before may have used the other one.
  const GuideHands& h = hands();
  if (GuideHand* other = inWorld ? h.shouImg : h.shou; other && other->IsVisible()) {
    other->Stop();
    other->Hide();
  }
  if (GuideHand* hand = inWorld ? h.shou : h.shouImg) hand->Show(pose);
}

float DataTool::yindaoRotation(int index) {
  // Step 3's control sits at the screen's left edge: the hand comes from the right.
  if (index == 3) return 90;
  // Steps 1, 2 (a box below its spot), 8 (a nest below its spot), 4 and 9 (bottom-bar
  // buttons) point down.
  if (index == 1 || index == 2 || index == 4 || index == 8 || index == 9) return 180;
  return 0;
}

void DataTool::hideYindao() {
  const GuideHands& h = hands();
  const bool visible = (h.shou && h.shou->IsVisible()) || (h.shouImg && h.shouImg->IsVisible());
  if (!visible) return;
  for (GuideHand* hand : {h.shou, h.shouImg}) {
    if (!hand) continue;
    hand->Stop();
    hand->Hide();
  }
  GameManager& gm = GameManager::Instance();
  gm.markChanged(SaveRecord::Base);
}
