/*
 * Offers a gift of diamonds for one video. initParam rearms it at each opening, onClickDouble asks
 * for the video, and OnVideo pays and closes.
 */
#include "game/stamina/FlylibaoDialog.h"

#include <string>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/ADType.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/PromptSink.h"
#include "engine/ui/Text.h"

void FlylibaoDialog::initParam() {
  totalZuan = kDiamonds;
  islingqu = false;
  txt_info->SetText("x" + std::to_string(totalZuan));
  AnalyticsSink::Get().send("fly_1");
}

void FlylibaoDialog::disableParam() {
  // The balloon is gone with the dialog: a video reward arriving later pays nothing.
  request_.Cancel();
  BaseDialog::disableParam();
}

void FlylibaoDialog::onClickDouble() {
  if (totalZuan <= 0 || islingqu) {
    PromptSink::Get().ShowText("太少了,不能领取");
    return;
  }
  request_.Ask(ADType::flylibao, 1, [this] { OnVideo(); });
}

void FlylibaoDialog::OnVideo() {
  if (islingqu || totalZuan <= 0) return;
  GameManager& gm = GameManager::Instance();
  // The amount is copied out first, because totalZuan is zeroed before the grant; with islingqu
  // set by then as well, a second call stops at the guard above.
  const int amount = totalZuan;
  islingqu = true;
  totalZuan = 0;
  gm.gkNum += 1;
  gm.grantRewards({ChildParamVo::Reward("zuan", 0, amount)}, 1, false);
  PromptSink::Get().ShowText("获得" + std::to_string(amount) + "钻石");
  AnalyticsSink::Get().send("freeup_3");
  hide();
}
