/*
 * Fills one cell of the sign-in calendar from the day's config. Shown builds a reward only to get
 * its name from RewardLabel, while initData picks the picture and amount itself. Nothing is
 * granted here, but the type numbers must agree with DayRewards::SignIn, or a cell would promise
 * something other than what is paid.
 */
#include "game/daily/EverydayItem.h"

#include <cstdlib>

#include "core/config/ConfigManager.h"
#include "core/config/Day7Vo.h"
#include "core/state/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/RewardLabel.h"

namespace {
// The day's reward as its cell names it (the fragments' skin is drawn only when claimed).
ChildParamVo Shown(const Day7Vo& vo) {
  const int num = std::atoi(vo.num.c_str());
  switch (vo.type) {
    case 2:
      return ChildParamVo::Reward("buildskin", 0, num);
    case 3:
      return ChildParamVo::Reward("travel", 0, num);
    case 4:
      return ChildParamVo::Reward("petbox", num, 1);
    case 6:
      return ChildParamVo::Reward("buildid", num, 1);
    default:
      return ChildParamVo::Reward("", 0, 0);
  }
}
}  // namespace

void EverydayItem::initData(int day, bool claimed) {
  txt_day->SetText("第" + std::to_string(day) + "天");
  gou->SetActive(claimed);
  const auto vo = GameManager::Instance().configManager->GetDay7Vo(day);
  if (txt_name) txt_name->SetText(vo ? RewardLabel(Shown(*vo)) : "");
  // A day without config keeps its number and tick but has no name or amount.
  if (!vo) {
    txt_val->SetText("");
    return;
  }
  switch (vo->type) {
    case 2:
      img_res->SetSprite("ui", "buildicon");
      txt_val->SetText("x" + vo->num);
      break;
    case 3:
      img_res->SetSprite("ui", "quan");
      txt_val->SetText("x" + vo->num);
      break;
    case 4:
      // For a pet box num is the kind, not the amount: "2" shows box2_1 with "x1".
      img_res->SetSprite("effect", "box" + vo->num + "_1");
      txt_val->SetText("x1");
      break;
    case 6:  // a whole building skin: the template's picture stays
      txt_val->SetText("");
      break;
    default:
      txt_val->SetText("");
      break;
  }
}
