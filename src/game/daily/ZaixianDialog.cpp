/*
 * Lists the configured online rewards and gives their cells a one-second beat. Awake sets the list
 * callbacks once, and each opening loads the config again and refreshes the list after a short
 * delay. Update then posts the event while the dialog is shown.
 */
#include "game/daily/ZaixianDialog.h"

#include "core/config/ConfigManager.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/schedule/TimerDelay.h"
#include "engine/ui/ListView.h"
#include "game/daily/ZaixianRender.h"

void ZaixianDialog::Awake() {
  BaseDialog::Awake();
  scrollView_zaixian->SetItemCountFunc([this] { return static_cast<int>(zaixianVoAry.size()); });
  scrollView_zaixian->SetUpdateFunc([this](Node* cell, int row) {
    auto* render = cell->GetComponent<ZaixianRender>();
    if (!render || row < 0 || row >= static_cast<int>(zaixianVoAry.size())) return;
    render->SetParentDialog(this);
    render->index = row;
    render->setData(zaixianVoAry[static_cast<size_t>(row)]);
  });
}

void ZaixianDialog::initParam() {
  timeCount = 0;
  zaixianVoAry = GameManager::Instance().configManager->getZaixianVoAry();
  // The list lays out once the dialog has its size.
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        scrollView_zaixian->Refresh();
        scrollView_zaixian->ScrollToIndex(0);
      },
      0.1f));
}

void ZaixianDialog::Update(float dt) {
  if (!isShow()) return;
  timeCount += dt;
  if (timeCount >= 1) {
    // Taking off 1 instead of resetting keeps the remainder: 0.98 plus a frame of 0.05 leaves
    // 0.03, so the beat does not drift.
    timeCount -= 1;
    EventBus::Instance().post(GameEvent::zaixiantime);
  }
}
