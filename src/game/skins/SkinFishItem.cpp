/*
 * Draws one fish cell and passes a tap on it to the action set by SkinDialog. Both setData and
 * Start call Show, which waits until there is a fish.
 */
#include "game/skins/SkinFishItem.h"

#include <string>

#include "core/config/FishVo.h"
#include "core/state/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SkinFishItem::Awake() {
  BaseRender::Awake();
  btn = img_bg->GetNode()->GetComponent<Button>();
}

void SkinFishItem::Start() {
  btn->onClick.AddListener(this, [this] { onShowInfo(); });
  Show();
}

void SkinFishItem::setData(std::shared_ptr<FishVo> fish) {
  fishVo = std::move(fish);
  Show();
}

void SkinFishItem::onShowInfo() {
  if (action && fishVo) action(fishVo);
}

void SkinFishItem::Show() {
  if (!fishVo) return;
  img_bg->SetSprite("ui", "fishbg_" + std::to_string(fishVo->type));
  img_skin->SetSprite("ui", "fi_" + fishVo->img);
  const bool caught = gameManager->existFish(fishVo->id);
  // White leaves the picture's colours as they are; black turns it into a silhouette that still
  // shows the shape.
  img_skin->SetColor(caught ? Color{255, 255, 255, 255} : Color{0, 0, 0, 255});
  txt_name->SetText(caught ? fishVo->sname : "?");
}
