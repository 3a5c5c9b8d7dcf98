#include "game/daily/EverydayItem.h"

#include "core/config/ConfigManager.h"
#include "core/config/Day7Vo.h"
#include "core/state/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void EverydayItem::initData(int day, bool claimed) {
  txt_day->SetText("第" + std::to_string(day) + "天");
  gou->SetActive(claimed);
  const auto vo = GameManager::Instance().configManager->GetDay7Vo(day);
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
