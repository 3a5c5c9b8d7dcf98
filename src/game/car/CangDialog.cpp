/*
 * Shows the gifts waiting in the warehouse. The dialog holds its own vector of gifts, and the list
 * callbacks set in Start read it by row, so refresh replaces the vector before it asks the list to
 * redraw. Each cell then picks its box picture from the gift's type.
 */
#include "game/car/CangDialog.h"

#include "core/config/GiftVo.h"
#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"

void CangRender::setData(std::shared_ptr<GameGiftVo> gift) {
  gameGiftVo = std::move(gift);
  if (gameGiftVo && gameGiftVo->giftVo)
    img_box->SetSprite("effect", "box" + std::to_string(gameGiftVo->giftVo->type) + "_1");
}

void CangDialog::Start() {
  scrollView_cang->SetItemCountFunc([this] { return static_cast<int>(gameGiftVoAry.size()); });
  scrollView_cang->SetUpdateFunc([this](Node* cell, int i) {
    auto* render = cell ? cell->GetComponent<CangRender>() : nullptr;
    if (!render) return;
    render->index = i;
    render->SetParentDialog(this);
    render->setData(i < static_cast<int>(gameGiftVoAry.size()) ? gameGiftVoAry[i] : nullptr);
  });
  refresh();
}

void CangDialog::initParam() {
  gameGiftVoAry = GameManager::Instance().GetGiftStoreVoAry();
  StartCoroutine(TimerDelay::DelayToInvoke([this] { refresh(); }, 0.1f));
}

void CangDialog::refresh() {
  gameGiftVoAry = GameManager::Instance().GetGiftStoreVoAry();
  scrollView_cang->Refresh();
}
