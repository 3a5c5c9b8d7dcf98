/*
 * Fills one row of the online-time rewards and hands the reward out. setData draws the fixed part
 * from the config entry, and updateButton draws the part that changes with the play time and the
 * claim record. That second part runs again on each zaixiantime event. The claim state is not kept
 * in the row: Claimed reads it from GameManager, where onLingqu appends the record.
 */
#include "game/daily/ZaixianRender.h"

#include "core/config/ZaixianVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/state/GameZaixianVo.h"
#include "core/time/TimeTool.h"
#include "core/tools/DataTool.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/DayRewards.h"
#include "ui/dialogs/RewardLabel.h"
#include "ui/frame/BusListen.h"

namespace {
// The reward kind of an online reward's type, for its name.
const char* Kind(int type) {
  switch (type) {
    case 1:
      return "gold";
    case 2:
      return "buildskin";
    case 3:
      return "travel";
    default:
      return "";
  }
}
}  // namespace

void ZaixianRender::Awake() {
  BaseRender::Awake();
  BusListen(this, GameEvent::zaixiantime, [this](const BaseEventVo*) { updateButton(); });
}

void ZaixianRender::setData(std::shared_ptr<ZaixianVo> vo) {
  zaixianVo = std::move(vo);
  if (!zaixianVo) return;
  img_gold->SetActive(false);
  img_quan->SetActive(false);
  img_sui->SetActive(false);
  txt_btn->SetText("");
  const std::string num = std::to_string(zaixianVo->num);
  switch (zaixianVo->type) {
    case 3:
      img_quan->SetActive(true);
      txt_num->SetText("x" + num);
      break;
    case 2:
      img_sui->SetActive(true);
      txt_num->SetText("x" + num);
      break;
    case 1:
      img_gold->SetActive(true);
      // Type 1 counts minutes, so a num of 30 reads "x30分钟", while the other two kinds show a
      // plain amount.
      txt_num->SetText("x" + num + "分钟");
      break;
    default:
      txt_num->SetText("");
      break;
  }
  txt_jl->SetText(zaixianVo->desc);
  txt_name->SetText(RewardLabel(ChildParamVo::Reward(Kind(zaixianVo->type), 0, zaixianVo->num)));
  updateButton();
}

bool ZaixianRender::Claimed() const {
  if (!zaixianVo) return false;
  // No record for this id means the reward is still unclaimed.
  const auto taken = GameManager::Instance().getZaixianVo(zaixianVo->id);
  return taken && taken->state == GameZaixianVo::kTaken;
}

void ZaixianRender::updateButton() {
  if (!zaixianVo) return;
  const GameManager& gm = GameManager::Instance();
  // The config time is in minutes and the counter in seconds: a time of 5 needs 300. Widening
  // before the multiplication keeps the product from overflowing int.
  const int64_t need = static_cast<int64_t>(zaixianVo->time) * 60;
  const bool claimed = Claimed();
  img_dim->SetActive(claimed);
  img_got->SetActive(claimed);
  img_btn->GetNode()->SetActive(!claimed);
  if (claimed) return;
  const bool due = gm.zaixianTimeCount >= need;
  img_btn->SetSprite("ui", due ? "dlg_btn_yellow" : "dlg_btn_gray");
  txt_btn->SetText(due ? "领取" : TimeTool::showTimeStr(need - gm.zaixianTimeCount, true));
}

void ZaixianRender::onLingqu() {
  if (!zaixianVo) return;
  GameManager& gm = GameManager::Instance();
  // A grey button differs only in its sprite and text, so an early tap is turned away here.
  if (Claimed() || gm.zaixianTimeCount < static_cast<int64_t>(zaixianVo->time) * 60) return;
  DataTool::chulijiangli(DayRewards::Online(*zaixianVo), 1);
  auto record = std::make_shared<GameZaixianVo>();
  record->zaixianVo = zaixianVo;
  record->state = GameZaixianVo::kTaken;
  // updateButton finds the claim through this record, so it has to be added before the redraw.
  gm.gameZaixianVoAry.push_back(record);
  gm.markChanged(SaveRecord::Zaixian);
  updateButton();
}
