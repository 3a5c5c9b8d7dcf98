/*
 * Starts the timed auto-collect once a rewarded video has been granted. OnVideo asks for the
 * video, Granted stores the end timestamp in zidongTime and closes the dialog, and mayOpen refuses
 * to open while that field is not 0.
 */
#include "game/food/ZidongDialog.h"

#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "core/tools/ADType.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/DataTool.h"
#include "ui/frame/SceneTool.h"

void ZidongDialog::disableParam() {
  // The pending callback holds a plain this, so the request is dropped when the dialog closes.
  request_.Cancel();
  BaseDialog::disableParam();
}

void ZidongDialog::OnVideo() {
  request_.Ask(ADType::zidong, kSeconds, [this] { Granted(); });
}

void ZidongDialog::Granted() {
  GameManager& gm = GameManager::Instance();
  gm.zidongTime = TimeTool::GetTimeStamp() + kSeconds;
  gm.gkNum += 1;
  gm.zidonguse = "YES";
  gm.markChanged(SaveRecord::Base);
  if (!GameManager::dadianurl.empty()) AnalyticsSink::Get().send("zidong_1");
  hide();
}

bool ZidongDialog::mayOpen() {
  if (GameManager::Instance().zidongTime != 0) {
    SceneTool::prompt("正在执行中");
    return false;
  }
  DataTool::hideYindao();
  return true;
}
