/*
 * Compares a trait's saved value with a proposed one and writes the proposal on request. The
 * opener passes both in a SkillRefreshParamVo, which further rolls change in place, while the
 * trait itself changes only in OnSave. Each roll here goes through a rewarded video, then Rolled,
 * then ShowProposal.
 */
#include "game/merge/SkillRefreshDialog.h"

#include "core/config/SkillVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/ADType.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "engine/ui/Text.h"
#include "ui/widgets/Effect.h"

void SkillRefreshDialog::initParam() {
  skillParamVo = std::dynamic_pointer_cast<SkillRefreshParamVo>(paramVo);
  // With a missing parameter or one of another type both pointers end up null, and the button
  // handlers test for that.
  gameSkillVo = skillParamVo ? skillParamVo->gameSkillVo : nullptr;
  if (!skillParamVo) return;
  txt_old->SetText("旧:" + skillParamVo->oldSkillStr);
  txt_qu->SetText(skillParamVo->qujian);
  ShowProposal();
}

void SkillRefreshDialog::disableParam() {
  // A video still under way would roll for a proposal nobody sees any more.
  request_.Cancel();
  BaseDialog::disableParam();
}

void SkillRefreshDialog::ShowProposal() {
  const SkillRefreshParamVo& vo = *skillParamVo;
  static constexpr const char* kColours[] = {"#e292a3", "#ffffff", "#9ae292"};
  // An index outside 0 to 2 is drawn as equal, in white, which keeps the colour lookup within its
  // array.
  const int c = vo.colorIndex < 0 || vo.colorIndex > 2 ? 1 : vo.colorIndex;
  txt_new->SetText(std::string("<color=") + kColours[c] + ">新:" + vo.newSkillStr + "</color>");
  img_green->SetActive(c == 2);
  img_red->SetActive(c == 0);
}

void SkillRefreshDialog::OnSave() {
  if (!skillParamVo || !gameSkillVo) {
    hide();
    return;
  }
  // The trait is written before the event goes out, because the merge dialog rereads it in its
  // handler.
  gameSkillVo->skillval = skillParamVo->newskillval;
  skillParamVo->oldskillval = skillParamVo->newskillval;
  GameManager& gm = GameManager::Instance();
  gm.markChanged(SaveRecord::Pet);
  EventBus::Instance().post(GameEvent::skill_save);
  hide();
}

void SkillRefreshDialog::OnRefresh() {
  if (!skillParamVo || !gameSkillVo) return;
  request_.Ask(ADType::refreshskill, 0, [this] {
    CountVideo();
    Rolled();
  });
}

void SkillRefreshDialog::CountVideo() {
  GameManager& gm = GameManager::Instance();
  gm.gkNum += 1;
  gm.markChanged(SaveRecord::Base);
}

void SkillRefreshDialog::Rolled() {
  if (!skillParamVo || !gameSkillVo || !gameSkillVo->skillVo) return;
  SkillRefreshParamVo& vo = *skillParamVo;
  vo.newskillval = DataTool::GetRandBuff(vo.pettype, gameSkillVo->skillVo);
  vo.newSkillStr = DataTool::ShowSkillStr(gameSkillVo->skillVo->type, vo.newskillval);
  // Compared with the kept value, not with the last proposal: from 5, a roll of 7 shows green and
  // a following 4 shows red.
  vo.colorIndex = SkillRefreshParamVo::Compare(vo.newskillval, vo.oldskillval);
  ShowProposal();
  DataTool::reachChengjiu(GameConst::cj_3, 1);
  effect_te->play(false, true);
}
