/*
 * Shows two player resources as text, filled at start and refreshed by three game events.
 */
#include "app/GameView.h"

#include <string>

#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/GameTool.h"
#include "engine/ui/Text.h"

bool GameView::initGame = false;

void GameView::Start() {
  for (const char* name : {GameEvent::update_base, GameEvent::update_buy, GameEvent::gold_reduce}) {
    listeners_.emplace_back(name, [this](const BaseEventVo*) { updateBase(); });
  }
  initParam();
}

void GameView::initParam() { initData(); }

void GameView::initData() {
  initGame = true;
  updateBase();
}

// Either text may be null and is then skipped; gold is shortened by getBigStrCHN, while zuan is
// printed in full.
void GameView::updateBase() {
  const GameManager& gm = GameManager::Instance();
  if (txt_gold) txt_gold->SetText(GameTool::getBigStrCHN(gm.gold));
  if (txt_zuan) txt_zuan->SetText(std::to_string(gm.zuan));
}
