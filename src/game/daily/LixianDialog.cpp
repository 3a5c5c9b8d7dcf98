#include "game/daily/LixianDialog.h"

#include <limits>
#include <string>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/ADType.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/GameTool.h"
#include "core/tools/PromptSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "services/ads/ADTool.h"

namespace {
// Multiplies without wrapping round: 6e18 doubled would pass the int64_t limit of about 9.22e18,
// so the maximum comes back instead.
int64_t Times(int64_t value, int multiplier) {
  int64_t out = 0;
  if (__builtin_mul_overflow(value, static_cast<int64_t>(multiplier), &out))
    return std::numeric_limits<int64_t>::max();
  return out;
}
}  // namespace

// Returns the dialog so that the call can be chained. An action1 in the opening parameter replaces
// the action set here.
LixianDialog* LixianDialog::OnLingqu(std::function<void()> action) {
  lingquAction = std::move(action);
  return this;
}

void LixianDialog::initParam() {
  // The main view hands its hide-the-icon action over as action1.
  if (paramVo && paramVo->action1) lingquAction = paramVo->action1;
  const GameManager& gm = GameManager::Instance();
  totalGold = gm.lixianGold;
  totalZuan = gm.lixianZuan;
  totalQuan = gm.lixianQuan;
  std::string info = "离线时的收益：" + GameTool::getBigStrCHN(totalGold) + "金币";
  if (totalZuan >= 0) info += "," + GameTool::getBigStrCHN(totalZuan) + "钻石";
  if (totalQuan >= 0) info += "," + GameTool::getBigStrCHN(totalQuan) + "旅行券";
  txt_info->SetText(info);
}

void LixianDialog::disableParam() {
  doubleRequest_.Cancel();
  BaseDialog::disableParam();
}

void LixianDialog::onClickLinqu() {
  if (ADTool::isShowAD) {
    PromptSink::Get().ShowText(ADTool::kShowingPrompt);
    return;
  }
  // Gold alone is the claimed mark: Pay sets it to 0, so a second tap stops here.
  if (GameManager::Instance().lixianGold <= 0) {
    PromptSink::Get().ShowText("已领取");
    return;
  }
  // A video request still pending is cancelled before the plain payout; its callback also checks
  // the gold for itself.
  doubleRequest_.Cancel();
  Pay(1);
  AnalyticsSink::Get().send("lixian_1");
  hide();
}

void LixianDialog::onClickDouble() {
  if (GameManager::Instance().lixianGold <= 0) {
    PromptSink::Get().ShowText("已领取");
    return;
  }
  doubleRequest_.Ask(ADType::lixian, 2, [this] {
    // Claimed plainly meanwhile: nothing is left to double.
    if (GameManager::Instance().lixianGold <= 0) return;
    GameManager::Instance().gkNum += 1;
    Pay(2);
    AnalyticsSink::Get().send("lixian_2");
    hide();
  });
}

void LixianDialog::Pay(int multiplier) {
  GameManager& gm = GameManager::Instance();
  // What is waiting now, not what the dialog showed when it opened.
  const int64_t gold = Times(gm.lixianGold, multiplier);
  const int64_t zuan = Times(gm.lixianZuan, multiplier);
  const int64_t quan = Times(gm.lixianQuan, multiplier);
  gm.grantRewards({ChildParamVo::Reward("gold", 0, gold), ChildParamVo::Reward("zuan", 0, zuan),
                   ChildParamVo::Reward("travel", 0, quan)},
                  1, false);
  gm.lixianTime = 0;
  gm.lixianGold = 0;
  gm.lixianZuan = 0;
  gm.lixianQuan = 0;
  totalGold = totalZuan = totalQuan = 0;
  // The payment and its count land in the main save before the time save empties the offline
  // time (the store writes the main save first): a kill in between leaves a time save the
  // next start knows is paid.
  if (gm.lixianClaims < std::numeric_limits<int>::max()) gm.lixianClaims += 1;
  gm.markChanged({SaveRecord::Base, SaveRecord::Time});
  if (lingquAction) lingquAction();
  PromptSink& prompt = PromptSink::Get();
  if (gold > 0) prompt.ShowText("获得" + std::to_string(gold) + "金币");
  if (zuan > 0) prompt.ShowText("获得" + std::to_string(zuan) + "钻石");
  if (quan > 0) prompt.ShowText("获得" + std::to_string(quan) + "旅行券");
  const Vector3 from = txt_info->GetNode()->WorldPosition();
  EventBus::Instance().post(GameEvent::gold_fly,
                            std::make_shared<BaseEventVo>(from.x, from.y, from.z));
  EventBus::Instance().post(GameEvent::update_base);
}
