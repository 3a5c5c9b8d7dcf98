/*
 * Draws one event cell, keeps its countdown going and turns a tap into the message that opens the
 * puzzle or game. Data may arrive before or after Start: setData merely stores it until _init is
 * set, and Start then does the first fill.
 */
#include "game/travel/TrEventRender.h"

#include <algorithm>

#include "core/config/GkVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameGkVo.h"
#include "core/time/TimeTool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"

void TrEventRender::Start() {
  _init = true;
  fill();
}

void TrEventRender::setData(std::shared_ptr<GameGkVo> vo) {
  gameGkVo = std::move(vo);
  if (_init) fill();
}

void TrEventRender::disableParam() { gameGkVo.reset(); }

void TrEventRender::fill() {
  if (!gameGkVo) return;
  timeCount = 0;
  showTime();
  img_icon->SetSprite("ui", "event_" + std::to_string(gameGkVo->type));
  if (txt_cont)
    txt_cont->SetText(gameGkVo->type == GameGkVo::kPuzzle ? "云游道人所出题目"
                                                          : "云游道人所出游戏");
}

void TrEventRender::showTime() {
  if (!gameGkVo) return;
  // An event whose time has passed shows 0 left, never a negative time.
  const int64_t left = std::max<int64_t>(0, gameGkVo->time - TimeTool::GetTimeStamp());
  txt_time->SetText(TimeTool::showTimeStr(left, true));
}

void TrEventRender::Update(float dt) {
  timeCount += dt;
  if (timeCount < 1) return;
  // The count restarts at zero, so steps of 0.4 refresh after 1.2; the time shown does not drift,
  // as showTime reads the clock anew.
  timeCount = 0;
  showTime();
}

void TrEventRender::onClickEnter() {
  if (!gameGkVo) return;
  // A local copy keeps the event alive even if a handler of the posted message clears the cell
  // through disableParam.
  std::shared_ptr<GameGkVo> vo = gameGkVo;
  BaseDialog* list = GetParentDialog();
  if (vo->time < TimeTool::GetTimeStamp()) {
    SceneTool::prompt("事件已过期");
  } else if (vo->type == GameGkVo::kPuzzle) {
    if (vo->gkVo)
      EventBus::Instance().post(GameEvent::open_naodong,
                                std::make_shared<BaseEventVo>(vo->gkVo->id));
  } else {
    EventBus::Instance().post(GameEvent::open_smallgame, std::make_shared<BaseEventVo>(vo->type));
  }
  if (list) list->hide();
}
