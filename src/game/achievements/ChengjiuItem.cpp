/*
 * Fills one achievement cell from its record and passes button presses on. initData keeps the
 * record and sets the texts, bar and button; onClick hands that same record to the action set by
 * the cell's owner.
 */
#include "game/achievements/ChengjiuItem.h"

#include <algorithm>
#include <string>

#include "core/config/ChengjiuVo.h"
#include "core/state/GameChengjiuVo.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ExpBar.h"

namespace {
constexpr Color kEnabled{255, 255, 255, 255};
constexpr Color kDisabled{150, 150, 150, 255};
}  // namespace

void ChengjiuItem::Awake() { btn_img = btn->GetComponent<Image>(); }

void ChengjiuItem::initData(std::shared_ptr<GameChengjiuVo> vo) {
  gameChengjiuVo = std::move(vo);
  if (!gameChengjiuVo || !gameChengjiuVo->chengjiuVo) return;
  const GameChengjiuVo& cj = *gameChengjiuVo;
  txt_lv->SetText("Lv." + std::to_string(cj.lv));
  img_head->SetSprite("ui", "cj_" + std::to_string(cj.chengjiuVo->img));
  std::string info = cj.getDesc();
  if (cj.getRewardType() == 1)
    info += "\n奖励：钻石x" + std::to_string(cj.getReward());
  else if (cj.getRewardType() == 2)
    info += "\n奖励：旅行券x" + std::to_string(cj.getReward());
  txt_info->SetText(info);
  // The last level shows a full bar, 1 of 1, and a grey button that stays visible. The colour
  // blocks nothing by itself: btnEnabled is what stops onClick.
  if (cj.isMax()) {
    txt_info->SetText(cj.getMaxDesc());
    expBar->setMax(1);
    expBar->setValue(1);
    btn->SetActive(true);
    btnEnabled = false;
    if (btn_img) btn_img->SetColor(kDisabled);
    btn_txt->SetText("满级");
    txt_lv->SetText("Lv.Max");
    return;
  }
  expBar->setMax(cj.getTotal());
  expBar->setValue(std::min(cj.num, cj.getTotal()));  // progress past the goal reads as the goal
  btn->SetActive(cj.num >= cj.getTotal());
  // Cells are reused from page to page, so what a finished achievement left behind is undone here.
  btnEnabled = true;
  if (btn_img) btn_img->SetColor(kEnabled);
  btn_txt->SetText("领取");
}

void ChengjiuItem::onClick() {
  if (!btnEnabled || !gameChengjiuVo || !action) return;
  action(gameChengjiuVo);
}
