/*
 * Lists the pieces of one body slot and keeps the records, the worn marks and the character's look
 * in step. initParam picks the slot and its pieces, the cells call Wear, Grant or AskVideo, and
 * closing posts the piece really worn. The change_roleskin event works both ways: it announces the
 * piece to show, and it makes this dialog, while open, refresh its cells.
 */
#include "game/roles/RoleUIDialog.h"

#include "core/config/RoleskinVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/state/GameRoleskinVo.h"
#include "core/tools/ADType.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "engine/ui/ListView.h"
#include "game/roles/RoleIconRender.h"
#include "ui/frame/BusListen.h"

namespace {
constexpr float kRefreshDelay = 0.1f;

void PostRoleSkin(int id) {
  EventBus::Instance().post(GameEvent::change_roleskin, std::make_shared<BaseEventVo>(id));
}
}  // namespace

void RoleUIDialog::Awake() {
  BaseDialog::Awake();
  scrollView_role->SetItemCountFunc([this] { return static_cast<int>(roleskinVoAry.size()); });
  scrollView_role->SetUpdateFunc([this](Node* cell, int i) {
    auto* render = cell->GetComponent<RoleIconRender>();
    // The array is replaced when the dialog opens for another slot, so an index beyond its end is
    // skipped.
    if (!render || i >= static_cast<int>(roleskinVoAry.size())) return;
    render->index = i;
    render->SetParentDialog(this);
    render->setData(roleskinVoAry[i]);
  });
}

void RoleUIDialog::Start() {
  BusListen(this, GameEvent::change_roleskin, [this](const BaseEventVo*) {
    if (isShow()) UpdateData();
  });
}

void RoleUIDialog::initParam() {
  // A missing or out-of-range value keeps the slot of the last opening, which is 1 at first.
  if (paramVo && paramVo->paramInt >= 1 && paramVo->paramInt <= 4) slot = paramVo->paramInt;
  roleskinVoAry = configManager->GetRoleskinVoAry(slot);
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        UpdateData();
        // Without a worn record in this slot the list goes to its top.
        int first = 0;
        for (int i = 0; i < static_cast<int>(roleskinVoAry.size()); ++i) {
          auto record = gameManager->getGameRoleskinVo(roleskinVoAry[i]->id);
          if (record && record->state == GameRoleskinVo::kWorn) {
            first = i;
            break;
          }
        }
        scrollView_role->ScrollToIndex(first);
      },
      kRefreshDelay));
}

void RoleUIDialog::disableParam() {
  BaseDialog::disableParam();
  // The worn record decides, then the slot's default piece; with neither, nothing is posted.
  std::shared_ptr<RoleskinVo> worn;
  if (auto record = gameManager->GetGameRoleChuanskinVo(slot)) worn = record->roleskinVo;
  if (!worn) worn = configManager->GetDefaultRoleskinVo(slot);
  if (worn) PostRoleSkin(worn->id);
}

void RoleUIDialog::UpdateData() { scrollView_role->Refresh(); }

// Posts nothing itself. The callers post change_roleskin afterwards, and that refreshes the marks.
void RoleUIDialog::Wear(const std::shared_ptr<RoleskinVo>& vo) {
  if (!vo) return;
  GameManager& gm = *gameManager;
  // A free piece gets its record when first worn, so it counts as owned (and toward suits).
  if (!gm.getGameRoleskinVo(vo->id)) gm.setRoleSkin(vo, GameRoleskinVo::kOwned);
  gm.changeRoleSkin(vo);
  gm.markChanged(SaveRecord::Roleskin);
}

void RoleUIDialog::Grant(const std::shared_ptr<RoleskinVo>& vo, const char* analyticsEvent) {
  GameManager& gm = *gameManager;
  // The record is made before Wear runs, which therefore finds the piece owned and does not make
  // another.
  gm.setRoleSkin(vo, GameRoleskinVo::kOwned);
  // Base is marked here because Wear marks only Roleskin.
  gm.markChanged({SaveRecord::Base, SaveRecord::Roleskin});
  DataTool::reachChengjiu(GameConst::cj_10, 1);
  Wear(vo);
  PostRoleSkin(vo->id);
  if (!GameManager::dadianurl.empty()) AnalyticsSink::Get().send(analyticsEvent);
}

void RoleUIDialog::AskVideo(const std::shared_ptr<RoleskinVo>& vo) {
  if (!vo) return;
  // The dialog may be gone when the reward arrives, so the callback tests this reference before
  // using it.
  ComponentRef self = Ref();
  videoRequest_.Ask(ADType::roleskin, vo->id, [self, vo] {
    auto* dialog = static_cast<RoleUIDialog*>(self.Get());
    GameManager& gm = GameManager::Instance();
    // Paid once: a piece the player owns meanwhile is not granted again.
    if (!dialog || gm.getGameRoleskinVo(vo->id)) return;
    // Counted before Grant, so the new number is in place when Grant marks the records as changed.
    gm.gkNum += 1;
    dialog->Grant(vo, "role_3");
  });
}
