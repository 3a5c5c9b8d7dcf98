/*
 * Runs a button with three outcomes: a notice if the reward was taken, the reward if the run came
 * in through the side bar, or else a jump to it.
 */
#include "game/stamina/CBDialog.h"

#include <nlohmann/json.hpp>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "core/tools/GameTool.h"
#include "core/tools/PromptSink.h"
#include "engine/ui/Text.h"
#include "services/host/MiniGameHost.h"

bool CBDialog::TakenToday() { return GameManager::Instance().cbjlTime >= TimeTool::GetTimeDate(); }

void CBDialog::initParam() {
  if (TakenToday())
    txt_cb->SetText("已领取");
  else
    txt_cb->SetText(GameManager::Instance().isCBEnter ? "领取奖励" : "进入侧边栏");
}

void CBDialog::onClickCB() {
  GameManager& gm = GameManager::Instance();
  if (TakenToday()) {
    PromptSink::Get().ShowText("明日再来");
    return;
  }
  if (gm.isCBEnter) {
    gm.cbjlTime = TimeTool::GetTimeDate();
    gm.grantRewards({ChildParamVo::Reward("travel", 0, kTickets)}, 1, false);
    hide();
    return;
  }
  // The callback can come after the dialog is gone, so it holds a ComponentRef instead of `this`
  // and hides the dialog only if Get still finds it.
  ComponentRef self = Ref();
  MiniGameHost::NavigateCallbacks callbacks;
  callbacks.success = [self] {
    if (auto* dialog = static_cast<CBDialog*>(self.Get())) dialog->hide();
  };
  MiniGameHost::Instance().navigateToScene({{"scene", "sidebar"}}, std::move(callbacks));
}

bool CBDialog::mayOpen() { return GameManager::platformType == GameTool::Douyin; }
