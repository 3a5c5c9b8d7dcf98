// Reward lists paid through the rules: checked whole first, then paid whole.
#include <algorithm>
#include <limits>
#include <string>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/GameTool.h"
#include "core/tools/PromptSink.h"

namespace {
// Pays a list of rewards, each amount multiplied by bs. grantRewards first passes every entry
// through canGrant and pays only if all are accepted, so the payment branches rely on those checks
// for valid indexes, known ids and non-negative amounts. Products and 32-bit counts stop at their
// upper limit instead of wrapping.
constexpr int kWholeSkin = 100;  // fragments that own a building skin

int64_t Times(int64_t amount, int bs) {
  int64_t out = 0;
  if (__builtin_mul_overflow(amount, static_cast<int64_t>(bs), &out))
    out = std::numeric_limits<int64_t>::max();  // both factors are checked non-negative
  return out;
}

// Amounts go into 32-bit fields as 32-bit values, held to their range.
int Small(int64_t amount) {
  // An amount of 5000000000 becomes 2147483647.
  return static_cast<int>(std::min<int64_t>(amount, std::numeric_limits<int>::max()));
}

int AddSmall(int count, int64_t amount) {
  // The sum is formed in 64 bits, where two 32-bit values cannot overflow, and is cut back
  // afterwards.
  return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(count) + Small(amount),
                                            std::numeric_limits<int>::max()));
}
}  // namespace

bool GameManager::canGrant(const ChildParamVo& reward) const {
  if (reward.paramLong < 0) return false;
  const std::string& t = reward.type;
  if (t == "gold" || t == "zuan" || t == "travel" || t == "tili" || t == "petpatch") return true;
  // The id is used as an index into petFoodNumAry when paying, so it must lie within the array.
  if (t == "food")
    return reward.paramInt >= 0 && reward.paramInt < static_cast<int>(petFoodNumAry.size());
  if (t == "buildskin" || t == "buildid")
    return configManager->getBuildSkinVo(reward.paramInt) != nullptr;
  if (t == "petbox") return configManager->GetGiftVoBy(reward.paramInt) != nullptr;
  // Unknown types are refused here, which is why the payment chain needs no final else.
  return false;
}

bool GameManager::grantRewards(const std::vector<ChildParamVo>& rewards, int bs, bool prompts) {
  if (bs < 0) return false;
  // A separate pass before paying: a bad last entry would otherwise be found after the earlier
  // ones had been paid.
  for (const auto& reward : rewards) {
    if (!canGrant(reward)) return false;
  }
  // Remember which records were touched, so that each is marked once after the loop however many
  // rewards changed it.
  bool skins = false, pets = false, tili = false;
  for (const auto& reward : rewards) {
    const int64_t amount = Times(reward.paramLong, bs);
    const std::string count = std::to_string(Small(amount));
    // Nothing gained is not announced ("获得0金币").
    const auto announce = [&](const std::string& text) {
      if (prompts && amount > 0) PromptSink::Get().ShowText(text);
    };
    const std::string& t = reward.type;
    if (t == "gold") {
      addGold(amount);
      // No coins fly for no gold (its cell is not shown either).
      if (amount > 0)
        EventBus::Instance().post(
            GameEvent::gold_fly,
            std::make_shared<BaseEventVo>(reward.position_x, reward.position_y, reward.position_z));
      announce("获得" + GameTool::getBigStrCHN(amount) + "金币");
    } else if (t == "food") {
      auto& num = petFoodNumAry[static_cast<size_t>(reward.paramInt)];
      num = AddSmall(num, amount);
      announce("获得宠物粮食x" + count);
    } else if (t == "tili") {
      tlNum = AddSmall(tlNum, amount);
      tili = true;
      announce("获得体力x" + count);
    } else if (t == "buildskin") {
      addSkinNum(reward.paramInt, Small(amount));
      skins = true;
      announce("获得皮肤碎片x" + count);
    } else if (t == "petpatch") {
      addPetPatch(reward.paramInt, amount);
      pets = true;
      announce("获得宠物碎片x" + count);
    } else if (t == "travel") {
      addTravel(amount);
      announce("获得旅行券x" + count);
    } else if (t == "buildid") {
      // Adds a fixed number of fragments whatever the amount or multiplier.
      addSkinNum(reward.paramInt, kWholeSkin);
      skins = true;
      // Bypasses announce, whose test on the amount has no bearing on this reward.
      if (prompts) PromptSink::Get().ShowText("获得建筑皮肤");
    } else if (t == "zuan") {
      addZuan(amount);
      announce("获得钻石x" + count);
    } else if (t == "petbox") {
      // BuyGift marks the gift record itself, so no flag is set for it.
      if (amount > 0) BuyGift(reward.paramInt, Small(amount));
      announce("获得宠物盒子x" + count);
    }
  }
  if (skins) markChanged(SaveRecord::Skin);
  if (pets) markChanged(SaveRecord::Pet);
  if (tili) markChanged(SaveRecord::Time);
  // Marked for every accepted list, as gold, zuan and travel set no flag of their own.
  markChanged(SaveRecord::Base);
  EventBus::Instance().post(GameEvent::update_base);
  return true;
}
