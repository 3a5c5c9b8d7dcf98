/*
 * Fills one reward cell by switching all its pictures off and then turning on those that fit the
 * reward's type. Amount and caption are written first for every kind, and a branch overrides the
 * amount where a plain count does not suit. A type without a branch keeps its text and shows no
 * picture.
 */
#include "ui/dialogs/TurnItemRender.h"

#include <string>

#include "core/config/BuildSkinVo.h"
#include "core/config/ConfigManager.h"
#include "core/state/GameManager.h"
#include "core/tools/GameTool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/RewardLabel.h"

namespace {
void Show(Image* image, bool shown) { image->GetNode()->SetActive(shown); }
}  // namespace

void TurnItemRender::initParam(ChildParamVo& vo) {
  // Read from img_skin whatever the kind, so the cell must already stand at its final place in the
  // row.
  const Vector3 at = img_skin->GetNode()->WorldPosition();
  vo.setPos(at.x, at.y, at.z);
  for (Image* image : {img_skin, img_skinsui, img_gold, img_food, img_zuan, img_travel, img_box})
    Show(image, false);
  // A reused cell never keeps the amount of the reward it showed before.
  txt_num->SetText("x" + std::to_string(vo.paramLong));
  txt_name->SetText(RewardLabel(vo));

  if (vo.type == "gold") {
    Show(img_gold, true);
    txt_num->SetText(GameTool::getBigStrCHN(vo.paramLong));
  } else if (vo.type == "food") {
    Show(img_food, true);
    // The picture number is paramInt plus one: 0 gives "food1".
    img_food->SetSprite("ui", "food" + std::to_string(vo.paramInt + 1));
  } else if (vo.type == "buildskin" || vo.type == "buildid") {
    const ConfigManager* config = GameManager::Instance().configManager.get();
    const auto skin = config ? config->getBuildSkinVo(vo.paramInt) : nullptr;
    const bool whole = vo.type == "buildid";
    Show(img_skin, true);
    Show(img_skinsui, !whole);  // fragments carry the mark, a whole skin does not
    if (skin) img_skin->SetSprite("ui", "bd_" + std::to_string(skin->img));
    // A whole skin carries no amount, so the count written above could read "x0".
    if (whole) txt_num->SetText("x1");
  } else if (vo.type == "travel") {
    Show(img_travel, true);
  } else if (vo.type == "zuan") {
    Show(img_zuan, true);
  } else if (vo.type == "petbox") {
    Show(img_box, true);
    img_box->SetSprite("effect", "box" + std::to_string(vo.paramInt) + "_1");
  }
}
