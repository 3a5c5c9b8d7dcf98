/*
 * Pages through the achievements and pays out claims. Opening sorts the manager's list once; after
 * that, page turns and claims go through updateView, which clamps the page and refills the cells.
 * A cell's button calls back into claim, which redraws the same page without sorting again, so the
 * cells keep their places.
 */
#include "game/achievements/ChengjiuDialog.h"

#include <algorithm>
#include <string>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameChengjiuVo.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"
#include "core/tools/PromptSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/achievements/ChengjiuItem.h"
#include "game/settings/AudioMgr.h"

void ChengjiuDialog::Awake() {
  BaseDialog::Awake();
  for (size_t i = 0; i < chengjiuAry.size(); ++i)
    if (Node* cell = GetNode()->Find("Panel/box/item_" + std::to_string(i + 1)))
      chengjiuAry[i] = cell->GetComponent<ChengjiuItem>();
}

void ChengjiuDialog::initParam() {
  GameManager::Instance().sortChengjiu();
  updateView(0);
}

void ChengjiuDialog::updateView(int page) {
  const auto& list = GameManager::Instance().gameChengjiuVoAry;
  const int count = static_cast<int>(list.size());
  // Rounds up: 7 achievements give (7 + 2) / 3 = 3 pages. An empty list takes index 0 directly,
  // because clamp needs an upper bound that is not below the lower one.
  pageTotal = (count + pageLimit - 1) / pageLimit;
  pageIndex = pageTotal > 0 ? std::clamp(page, 0, pageTotal - 1) : 0;
  btn_left->SetActive(false);
  btn_right->SetActive(false);
  for (int slot = 0; slot < pageLimit; ++slot) {
    ChengjiuItem* cell = chengjiuAry[static_cast<size_t>(slot)];
    if (!cell) continue;
    // Slot 1 of page index 2 shows entry 2 * 3 + 1 = 7; slots past the end of the list are hidden.
    const int i = pageIndex * pageLimit + slot;
    cell->GetNode()->SetActive(i < count);
    if (i >= count) continue;
    cell->action = [this](const std::shared_ptr<GameChengjiuVo>& vo) { claim(vo); };
    cell->initData(list[static_cast<size_t>(i)]);
  }
  btn_left->SetActive(pageIndex > 0);
  btn_right->SetActive(pageIndex < pageTotal - 1);
  txt_page->SetText(std::to_string(pageIndex + 1) + "/" + std::to_string(pageTotal));
}

void ChengjiuDialog::onLeft() {
  if (pageIndex <= 0) return;
  AudioMgr::Play("audio/click");
  updateView(pageIndex - 1);
}

void ChengjiuDialog::onRight() {
  if (pageIndex >= pageTotal - 1) return;
  AudioMgr::Play("audio/click");
  updateView(pageIndex + 1);
}

void ChengjiuDialog::claim(const std::shared_ptr<GameChengjiuVo>& vo) {
  // Only a level whose goal is reached, and never past the last level.
  if (!vo || vo->isMax() || vo->num < vo->getTotal()) return;
  AudioMgr::Play("audio/click");
  GameManager& gm = GameManager::Instance();
  const int type = vo->getRewardType();
  if (type == 1 || type == 2) {
    // The level rises only after the grant succeeds, so a refused reward can be claimed again.
    if (!gm.grantRewards({ChildParamVo::Reward(type == 1 ? "zuan" : "travel", 0, vo->getReward())}))
      return;
  }
  vo->lv += 1;
  gm.markChanged({SaveRecord::Chengjiu, SaveRecord::Base});
  updateView(pageIndex);
}

bool ChengjiuDialog::mayOpen() {
  DataTool::hideYindao();
  setParam(std::make_shared<ParamVo>(NAME));
  return true;
}
