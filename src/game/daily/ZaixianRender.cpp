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
#include "ui/frame/BusListen.h"

namespace {
constexpr Color kNormal{255, 255, 255, 255};
constexpr Color kGrey{150, 150, 150, 255};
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
      txt_num->SetText("x" + num + "分钟");
      break;
    default:
      txt_num->SetText("");
      break;
  }
  txt_jl->SetText(zaixianVo->desc);
  updateButton();
}

void ZaixianRender::updateButton() {
  if (!zaixianVo) return;
  const GameManager& gm = GameManager::Instance();
  const auto taken = gm.getZaixianVo(zaixianVo->id);
  const int64_t need = static_cast<int64_t>(zaixianVo->time) * 60;
  if (taken && taken->state == GameZaixianVo::kTaken) {
    txt_btn->SetText("已领取");
    img_btn->SetColor(kGrey);
  } else if (gm.zaixianTimeCount >= need) {
    txt_btn->SetText("领取");
    img_btn->SetColor(kNormal);
  } else {
    txt_btn->SetText(TimeTool::showTimeStr(need - gm.zaixianTimeCount, true));
    img_btn->SetColor(kGrey);
  }
}

void ZaixianRender::onLingqu() {
  if (!zaixianVo) return;
  GameManager& gm = GameManager::Instance();
  const auto taken = gm.getZaixianVo(zaixianVo->id);
  if ((taken && taken->state == GameZaixianVo::kTaken) ||
      gm.zaixianTimeCount < static_cast<int64_t>(zaixianVo->time) * 60)
    return;
  DataTool::chulijiangli(DayRewards::Online(*zaixianVo), 1);
  auto record = std::make_shared<GameZaixianVo>();
  record->zaixianVo = zaixianVo;
  record->state = GameZaixianVo::kTaken;
  gm.gameZaixianVoAry.push_back(record);
  gm.markChanged(SaveRecord::Zaixian);
  updateButton();
}
