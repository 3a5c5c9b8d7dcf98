/*
 * Turns a reward's type into its caption and decides whether it gets a cell, using the reward's
 * own fields except for a pet box, whose name comes from the configuration.
 */
#include "ui/dialogs/RewardLabel.h"

#include "core/config/ConfigManager.h"
#include "core/config/GiftVo.h"
#include "core/state/GameManager.h"

std::string RewardLabel(const ChildParamVo& reward) {
  const std::string& t = reward.type;
  if (t == "gold") return "金币";
  if (t == "zuan") return "钻石";
  if (t == "travel") return "旅行券";
  if (t == "tili") return "体力";
  if (t == "food") return "宠物粮食";
  if (t == "buildskin") return "皮肤碎片";
  if (t == "buildid") return "建筑皮肤";
  if (t == "petpatch") return "宠物碎片";
  // paramInt is the key of the gift here; without a configuration or a match the generic caption
  // is used.
  if (t == "petbox") {
    const ConfigManager* config = GameManager::Instance().configManager.get();
    const auto gift = config ? config->GetGiftVoBy(reward.paramInt) : nullptr;
    return gift ? gift->sname : "宠物盒";
  }
  return "";
}

bool RewardShown(const ChildParamVo& reward) {
  return reward.type == "buildid" || reward.paramLong > 0;
}
