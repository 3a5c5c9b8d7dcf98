/*
 * Feeds a list view from a copy of the offered events, taken at each opening and drawn after a
 * short delay.
 */
#include "game/travel/TrEventDialog.h"

#include "core/state/GameManager.h"
#include "engine/ui/ListView.h"
#include "game/travel/TrEventRender.h"

void TrEventDialog::Start() {
  scrollView_event->SetItemCountFunc([this] { return static_cast<int>(gameGkVoAry.size()); });
  scrollView_event->SetUpdateFunc([this](Node* cell, int at) {
    auto* render = cell->GetComponent<TrEventRender>();
    if (!render || at < 0 || at >= static_cast<int>(gameGkVoAry.size())) return;
    render->SetParentDialog(this);
    render->index = at;
    render->setData(gameGkVoAry[static_cast<size_t>(at)]);
  });
  // A recycled cell lets go of its event, so showTime finds none and returns, and the cell no
  // longer keeps the event alive.
  scrollView_event->SetRecycleFunc([](Node* cell, int) {
    if (auto* render = cell->GetComponent<TrEventRender>()) render->disableParam();
  });
}

void TrEventDialog::initParam() {
  gameGkVoAry = GameManager::Instance().GetGameGkVoAry();
  txt_empty->SetActive(gameGkVoAry.empty());
  StartCoroutine(TimerDelay::DelayToInvoke([this] { scrollView_event->Refresh(); }, kRefreshDelay));
}
