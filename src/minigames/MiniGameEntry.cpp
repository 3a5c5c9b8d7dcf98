#include "minigames/MiniGameEntry.h"

#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
// The rules picture `picture` once per player, marked by `key` in the one-time map.
void ShowRulesOnce(const std::string& key, const std::string& picture) {
  GameManager& gm = GameManager::Instance();
  if (gm.oneMap.count(key)) return;
  gm.oneMap[key] = "1";
  gm.markChanged(SaveRecord::One);
  BaseDialog* pic = SceneTool::GetTopDialog(MiniGameEntry::kPicPath);
  if (!pic) return;
  auto vo = std::make_shared<ParamVo>();
  vo->paramStr = picture;
  pic->show(vo);
}
}  // namespace

void MiniGameEntry::Awake() {
  subscription_ = EventSubscription(GameEvent::open_smallgame, [](const BaseEventVo* vo) {
    if (vo) Open(vo->valint);
  });
}

BaseDialog* MiniGameEntry::Open(int type) {
  const char* path = nullptr;
  std::string key, picture;
  switch (type) {
    case 1:
      path = kGunPath;
      key = "dy1_desc";
      picture = "img/small/dy_1";
      break;
    case 2:
      path = kDadishuPath;
      break;
    case 3:
      path = kDiaoyuPath;
      key = "dy3_desc";
      picture = "img/small/dy_3";
      break;
    default:
      return nullptr;
  }
  BaseDialog* dialog = SceneTool::GetDialog(path);
  if (!dialog) return nullptr;
  // A game already open carries on: opening it again would restart it under its own feet.
  if (dialog->isShow()) return dialog;
  if (key.empty())
    dialog->OnAnimComplete(nullptr);
  else
    dialog->OnAnimComplete([key, picture] { ShowRulesOnce(key, picture); });
  dialog->show(true);
  return dialog;
}
