/*
 * Paints one cell of the skin collection and passes its taps on. The look comes from the skin held
 * by the cell and from the player's record of it, looked up by id at each repaint. setData and
 * Start both end in Show, so the data may arrive on either side of Start. Both callbacks receive
 * the skin; the cell changes no record itself.
 */
#include "game/skins/SkinItem.h"

#include <string>

#include "core/config/BuildSkinVo.h"
#include "core/state/GameBuildSkinVo.h"
#include "core/state/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ExpBar.h"

namespace {
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGrey{150, 150, 150, 255};
}  // namespace

void SkinItem::Awake() {
  BaseRender::Awake();
  btn_skin = img_head->GetNode()->GetComponent<Button>();
}

void SkinItem::Start() {
  _init = true;
  btn->onClick.AddListener(this, [this] { onUse(); });
  btn_skin->onClick.AddListener(this, [this] { onInfo(); });
  Show();
}

void SkinItem::setData(std::shared_ptr<BuildSkinVo> vo) {
  buildSkinVo = std::move(vo);
  Show();
}

// Keeps the flag, the button and its tint in step. onUse tests the flag as well, so a click that
// reaches a greyed button does nothing.
void SkinItem::SetUseEnabled(bool enabled) {
  useEnabled_ = enabled;
  btn->interactable = enabled;
  if (auto* picture = btn->GetNode()->GetComponent<Image>())
    picture->SetColor(enabled ? kWhite : kGrey);
}

void SkinItem::Show() {
  if (!buildSkinVo) return;
  const BuildSkinVo& skin = *buildSkinVo;
  numBar->setMax(skin.num);
  numBar->setValue(0);
  img_head->SetSprite("ui", "bd_" + std::to_string(skin.img));
  if (auto* picture = btn->GetNode()->GetComponent<Image>()) picture->SetSprite("ui", "yellowbtn");
  // Reset to live first, since a cell that showed the skin in use would otherwise stay grey for
  // the next skin.
  SetUseEnabled(true);

  Node* bar = numBar->GetNode();
  Node* use = btn->GetNode();
  auto record = gameManager->getGameBuildSkinVoById(skin.id);
  if (record) {
    use->SetActive(true);
    if (record->state == GameBuildSkinVo::kInUse) {
      SetUseEnabled(false);
      txt_use->SetText("使用中");
      bar->SetActive(false);
    } else if (record->state == GameBuildSkinVo::kOwned) {
      txt_use->SetColor(kWhite);
      txt_use->SetText("使用");
      bar->SetActive(false);
    } else {
      bar->SetActive(true);
      // A record with num 12 of a skin with num 50 fills the bar to 12 of 50.
      numBar->setValue(record->num);
      use->SetActive(false);
    }
  } else if (skin.num == 0 && skin.buff == 0) {
    // A skin without a record whose num and buff are both 0 is shown as in use.
    use->SetActive(true);
    SetUseEnabled(false);
    txt_use->SetText("使用中");
    bar->SetActive(false);
  } else {
    bar->SetActive(true);
    use->SetActive(false);
  }
}

void SkinItem::onUse() {
  if (useEnabled_ && action && buildSkinVo) action(buildSkinVo);
}

void SkinItem::onInfo() {
  if (action2 && buildSkinVo) action2(buildSkinVo);
}
