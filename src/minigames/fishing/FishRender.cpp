/*
 * Draws one fish cell from its record and from whether the player already has that fish. The
 * record may arrive before or after the cell starts: whichever of setData and Start comes second
 * does the drawing.
 */
#include "minigames/fishing/FishRender.h"

#include "core/config/FishVo.h"
#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void FishRender::Awake() { BaseRender::Awake(); }

void FishRender::Start() { Show(); }

void FishRender::setData(std::shared_ptr<FishVo> fish) {
  fishVo = std::move(fish);
  if (HasStarted()) Show();
}

void FishRender::setOnInfoFunc(std::function<void(std::shared_ptr<FishVo>)> callback) {
  onInfo_ = std::move(callback);
}

void FishRender::onShowInfo() {
  if (onInfo_ && fishVo) onInfo_(fishVo);
}

void FishRender::Show() {
  if (!fishVo) return;
  if (img_bg) img_bg->SetSprite("ui", "fishbg_" + std::to_string(fishVo->type));
  if (img_skin) {
    img_skin->SetSprite("ui", "fi_" + fishVo->img);
    img_skin->SetColor(Color{0, 0, 0, 255});
  }
  // The unknown look goes on first each time, so a cell reused for an uncaught fish loses the
  // previous name and colour.
  if (txt_name) txt_name->SetText("?");
  if (GameManager::Instance().existFish(fishVo->id)) {
    if (txt_name) txt_name->SetText(fishVo->sname);
    if (img_skin) img_skin->SetColor(Color{255, 255, 255, 255});
  }
}
