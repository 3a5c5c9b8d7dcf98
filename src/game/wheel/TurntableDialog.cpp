#include "game/wheel/TurntableDialog.h"

#include <algorithm>
#include <memory>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "core/tools/ADType.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "engine/ui/Text.h"
#include "services/web/DadianType.h"
#include "ui/dialogs/RewardLabel.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
GameManager& Gm() { return GameManager::Instance(); }

void Analytics(const char* type) {
  if (!GameManager::dadianurl.empty()) AnalyticsSink::Get().send(type);
}
}  // namespace

void TurntableDialog::ResetDay() {
  GameManager& gm = Gm();
  const int64_t today = TimeTool::GetTimeDate();
  if (gm.turntableTime >= today) return;
  gm.turntableNum = 0;
  gm.turntableTime = today;
  gm.markChanged(SaveRecord::Base);
}

void TurntableDialog::Awake() {
  BaseDialog::Awake();
  // A spin under way finishes and pays even when the wheel is closed meanwhile.
  runWhenHidden = true;
  img_luckAry = {img_luck0, img_luck1, img_luck2, img_luck3};
  // Each tier says what it gives under its icon, beside the luck it needs.
  for (size_t i = 0; i < img_luckAry.size(); ++i) {
    Node* label = img_luckAry[i] ? img_luckAry[i]->Find("txt_prize") : nullptr;
    if (Text* text = label ? label->GetComponent<Text>() : nullptr)
      text->SetText(LuckPrizeLabel(static_cast<int>(i)));
  }
}

ChildParamVo TurntableDialog::LuckPrize(int tier) {
  // Tickets, tickets, a legendary pet box, a whole building skin.
  switch (tier) {
    case 0:
      return ChildParamVo::Reward("travel", 0, 10);
    case 1:
      return ChildParamVo::Reward("travel", 0, 20);
    case 2:
      return ChildParamVo::Reward("petbox", 4, 1);
    default:
      return ChildParamVo::Reward("buildid", 1015, 1);
  }
}

std::string TurntableDialog::LuckPrizeLabel(int tier) {
  const ChildParamVo prize = LuckPrize(tier);
  const std::string name = RewardLabel(prize);
  // A box or a skin is one thing, named; an amount of something is counted.
  if (prize.type == "petbox" || prize.type == "buildid") return name;
  return name + "x" + std::to_string(prize.paramLong);
}

void TurntableDialog::initParam() {
  // Opening the wheel again while it turns leaves that spin alone.
  if (!isStart) {
    itemIndex = -1;
    angle = 0;
    resetRotation();
  }
  ResetDay();
  showNum();
}

void TurntableDialog::resetRotation() {
  totalAngle = 0;
  pan->SetLocalRotation(0);
}

void TurntableDialog::showNum() {
  const GameManager& gm = Gm();
  if (txt_num)
    txt_num->SetText("(" + std::to_string(kSpinsPerDay - gm.turntableNum) + "/" +
                     std::to_string(kSpinsPerDay) + ")");
  const bool free = gm.turntableNum <= 0;
  gk->SetActive(!free);
  txt_start->GetNode()->SetActive(free);
  txt_luck->SetText(std::to_string(gm.turntableLuck));
  for (size_t i = 0; i < img_luckAry.size(); ++i) {
    Node* icon = img_luckAry[i];
    if (!icon) continue;
    const bool claimed = i < gm.turnTableLuckJL.size() && gm.turnTableLuckJL[i] != 0;
    Node* glow = icon->FindDescendant("ling_1");
    Node* mark = icon->FindDescendant("ling_2");
    if (mark) mark->SetActive(claimed);
    if (glow) glow->SetActive(!claimed && gm.turntableLuck >= luckAry[i]);
  }
}

void TurntableDialog::onStartZhuan() {
  if (isStart) return;  // one spin at a time
  ResetDay();           // the wheel may have stayed open past midnight
  showNum();
  GameManager& gm = Gm();
  if (gm.turntableNum > kSpinsPerDay - 1) {
    SceneTool::prompt("今日次数已达上限");
    return;
  }
  if (gm.turntableNum <= 0) {
    Analytics(DadianType::luck_2);
    startTurn();
    return;
  }
  // A new ask replaces one whose video was closed unwatched, so the button never goes dead.
  spinRequest_.Ask(ADType::turntable, 2, [this] {
    // A video asked for before midnight can end after the new day's free spin has begun; it must
    // not restart the turning wheel.
    if (isStart) return;
    startTurn();
    Analytics(DadianType::luck_3);
  });
}

void TurntableDialog::startTurn() {
  isStart = true;
  const GameManager::WheelSpin spin = GameManager::drawWheelSpin();
  addAngle = 0;
  totalAngle = 0;
  itemIndex = spin.segment;
  angle = StopAngle(spin.segment, spin.turns);
  pan->SetLocalRotation(0);
}

void TurntableDialog::Update(float dt) {
  if (!isStart) return;
  const float step = dt * static_cast<float>(kStartSpeed - addAngle);
  addAngle = std::min(addAngle + 3, kMaxSlowdown);
  const float turn = totalAngle + step < angle ? step : angle - totalAngle;
  totalAngle += turn;
  pan->SetLocalRotation(totalAngle);
  if (totalAngle >= angle) endTurn();
}

void TurntableDialog::endTurn() {
  isStart = false;
  GameManager& gm = Gm();
  gm.turntableNum += 1;
  gm.turntableLuck += kLuckPerSpin;
  showNum();
  // The prize is saved as owed in the same write as the spin that counts it; the popup clears
  // it when it pays, and a game killed before that pays it on the next start.
  auto vo = std::make_shared<ParamVo>(GameManager::WheelPrize(itemIndex));
  KeepOwedUntilPaid(*vo);
  gm.markChanged(SaveRecord::Base);
  DataTool::reachChengjiu(GameConst::cj_5, 1);

  ComponentRef self = Ref();
  vo->closeBackAction = [self] {
    auto* wheel = static_cast<TurntableDialog*>(self.Get());
    if (wheel && !wheel->isStart) {
      wheel->itemIndex = -1;
      wheel->resetRotation();
    }
  };
  ShowRewardList(std::move(vo));
}

void TurntableDialog::onGetLuckJL(int tier) {
  if (tier < 0 || tier >= static_cast<int>(luckAry.size())) return;
  GameManager& gm = Gm();
  if (gm.turntableLuck < luckAry[tier]) {
    SceneTool::prompt("幸运值不足");
    return;
  }
  if (gm.turnTableLuckJL.size() < luckAry.size()) gm.turnTableLuckJL.resize(luckAry.size(), 0);
  if (gm.turnTableLuckJL[tier] != 0) return;
  const ChildParamVo prize = LuckPrize(tier);
  gm.turnTableLuckJL[tier] = 1;
  if (!gm.grantRewards({prize}, 1, false)) {
    gm.turnTableLuckJL[tier] = 0;
    return;
  }
  showNum();
  SceneTool::prompt("领取成功");
}
