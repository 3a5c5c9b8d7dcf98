/*
 * Shows three collections behind tabs and lets an owned skin be put in use. Awake ties the two
 * lists and the swiper to the dialog's vectors by callbacks, so a view reads what its vector holds
 * when it is drawn. initParam fills the vectors and, after a short delay, switches on the first
 * toggles; the change events run onChangeSkin and onChangeBuild, which pick the visible view, its
 * bonus text and its rows. Taps inside a cell come back through the callbacks Awake gives it, to
 * UseSkin or ShowInfo.
 */
#include "game/skins/SkinDialog.h"

#include <string>

#include "core/config/BuildSkinVo.h"
#include "core/config/FishVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameBuildSkinVo.h"
#include "core/state/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/roles/SuitRender.h"
#include "game/skins/SkinFishItem.h"
#include "game/skins/SkinInfoDialog.h"
#include "game/skins/SkinItem.h"
#include "ui/frame/BusListen.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/SToggleGroup.h"
#include "ui/widgets/Swiper.h"

namespace {
constexpr float kSelectDelay = 0.1f;
}

void SkinDialog::Awake() {
  BaseDialog::Awake();
  scrollView_skin->SetItemCountFunc([this] { return static_cast<int>(buildSkinVoAry.size()); });
  scrollView_skin->SetUpdateFunc([this](Node* cell, int i) {
    auto* item = cell->GetComponent<SkinItem>();
    // onChangeBuild swaps the whole vector, so an index is checked against the size it has now
    // before it is used.
    if (!item || i >= static_cast<int>(buildSkinVoAry.size())) return;
    item->index = i;
    item->SetParentDialog(this);
    item->action = [this](std::shared_ptr<BuildSkinVo> skin) { UseSkin(skin); };
    item->action2 = [this](std::shared_ptr<BuildSkinVo> skin) {
      // ShowInfo takes the kind as text and the picture and buff joined by an underscore: kind 3,
      // picture 12 and buff 5 give "3" and "12_5".
      ShowInfo(std::to_string(skin->type),
               std::to_string(skin->img) + "_" + std::to_string(skin->buff));
    };
    item->setData(buildSkinVoAry[i]);
  });
  scrollView_fish->SetItemCountFunc([this] { return static_cast<int>(fishVoAry.size()); });
  scrollView_fish->SetUpdateFunc([this](Node* cell, int i) {
    auto* item = cell->GetComponent<SkinFishItem>();
    if (!item || i >= static_cast<int>(fishVoAry.size())) return;
    item->index = i;
    item->SetParentDialog(this);
    item->action = [this](std::shared_ptr<FishVo> fish) {
      ShowInfo(SkinInfoDialog::kFish,
               fish->img + "_" + std::to_string(fish->buff) + "_" + fish->sname);
    };
    item->setData(fishVoAry[i]);
  });
  swiper_suit->SetItemCountFunc([this] { return static_cast<int>(suitVoAry.size()); });
  swiper_suit->SetUpdateFunc([this](int page, Node* view) {
    if (page < 0 || page >= static_cast<int>(suitVoAry.size())) return;
    if (auto* render = view->GetComponent<SuitRender>()) render->setData(suitVoAry[page]);
  });
  swiper_suit->SetNextFunc([this] {
    // suitPage is counted up before the arrows are set. With three suits, going from page 0 to 1
    // keeps the right arrow (1 < 2), and reaching page 2 hides it.
    suitPage += 1;
    SetArrows(true, suitPage < static_cast<int>(suitVoAry.size()) - 1);
  });
  swiper_suit->SetPreFunc([this] {
    suitPage -= 1;
    SetArrows(suitPage > 0, true);
  });
}

void SkinDialog::Start() {
  toggleGroup->changeEvent.AddListener(this, [this](bool on, int i) { onChangeSkin(on, i); });
  toggleGroup2->changeEvent.AddListener(this, [this](bool on, int i) { onChangeBuild(on, i); });
  btn_left->onClick.AddListener(this, [this] { onLeft(); });
  btn_right->onClick.AddListener(this, [this] { onRight(); });
  // Fragments from rewards and fish from the fishing game change what the lists show.
  for (const char* name : {GameEvent::update_base, GameEvent::change_skin})
    BusListen(this, name, [this](const BaseEventVo*) {
      if (!isShow()) return;
      if (selectedIndex == kTabSkins) {
        ShowSkinBonus();
        scrollView_skin->Refresh();
      }
    });
}

void SkinDialog::initParam() {
  // Kind 1 goes with index 0 of toggleGroup2, selected below, as onChangeBuild adds 1 to the
  // index.
  buildSkinVoAry = configManager->getBuildSkinVoAry(1);
  fishVoAry = configManager->getFishVoAry(-1);
  suitVoAry = configManager->GetSuitVoAry();
  SetArrows(false, false);
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        toggleGroup->setToggleIndex(kTabSkins);
        toggleGroup2->setToggleIndex(0);
      },
      kSelectDelay));
}

void SkinDialog::SetArrows(bool left, bool right) {
  btn_left->GetNode()->SetActive(left);
  btn_right->GetNode()->SetActive(right);
}

void SkinDialog::ShowSkinBonus() {
  txt_add->SetText("宠物收益+" + std::to_string(gameManager->GetSkinVal()) + "\n高品质盒子概率+" +
                   std::to_string(gameManager->GetSkinQ()) + "%");
}

void SkinDialog::onChangeSkin(bool isOn, int tab) {
  if (!isOn) return;
  selectedIndex = tab;
  // The arrows belong to the suits alone, so they go off on a tab change and the suits branch
  // turns the right one back on.
  SetArrows(false, false);
  Node* skins = scrollView_skin->GetNode();
  Node* fish = scrollView_fish->GetNode();
  Node* suits = swiper_suit->GetNode();
  skins->SetActive(tab == kTabSkins);
  toggleGroup2->GetNode()->SetActive(tab == kTabSkins);
  fish->SetActive(tab == kTabFish);
  suits->SetActive(tab == kTabSuits);
  if (tab == kTabSkins) {
    ShowSkinBonus();
    scrollView_skin->Refresh();
  } else if (tab == kTabFish) {
    // Caught fish raise the box chance only; no rule pays fish income, so none is promised.
    txt_add->SetText("高品质盒子概率+" + std::to_string(gameManager->GetFishQ()) + "%");
    scrollView_fish->Refresh();
    scrollView_fish->ScrollToIndex(0);
  } else if (tab == kTabSuits) {
    // The swiper callbacks count from suitPage, so it returns to 0 together with the swiper;
    // otherwise the arrows would be worked out for a page that is not shown.
    suitPage = 0;
    swiper_suit->ScrollTo(0);
    const auto buff = gameManager->getSuitBuffAry();
    txt_add->SetText("宠物收益+" + std::to_string(buff[0]) + "%\n事件概率+" +
                     std::to_string(buff[1]) + "%");
    SetArrows(false, suitVoAry.size() > 1);
  }
}

void SkinDialog::onChangeBuild(bool isOn, int kind) {
  if (!isOn) return;
  buildIndex = kind;
  // The new rows must be in place before Refresh, since the count and fill callbacks read this
  // vector. Index 2 loads kind 3.
  buildSkinVoAry = configManager->getBuildSkinVoAry(kind + 1);
  scrollView_skin->ScrollToIndex(0);
  scrollView_skin->Refresh();
}

void SkinDialog::onRight() {
  // The cast makes an empty list give 0 - 1 = -1, so the test fails; an unsigned size would wrap
  // round to a huge number.
  if (suitPage < static_cast<int>(suitVoAry.size()) - 1) swiper_suit->Next();
}

void SkinDialog::onLeft() {
  if (suitPage > 0) swiper_suit->Pre();
}

void SkinDialog::UseSkin(const std::shared_ptr<BuildSkinVo>& skin) {
  if (!skin) return;
  GameManager& gm = *gameManager;
  auto record = gm.getGameBuildSkinVoById(skin->id);
  if (!record || record->state == GameBuildSkinVo::kCollecting) return;
  // The whole kind goes back to owned first and the chosen record is set afterwards; in the
  // reverse order the chosen skin would be reset with the rest.
  gm.setGameBuildSkinState(skin->type, GameBuildSkinVo::kOwned);
  record->state = GameBuildSkinVo::kInUse;
  gm.markChanged(SaveRecord::Skin);
  EventBus::Instance().post(GameEvent::change_skin, std::make_shared<BaseEventVo>(skin->id));
  scrollView_skin->Refresh();
}

void SkinDialog::ShowInfo(const std::string& type, const std::string& paramStr) {
  // The layer's cache makes it once; asked each time, so a view made again is found.
  skinInfoDialog = dynamic_cast<SkinInfoDialog*>(SceneTool::GetTopDialog(kInfoPath));
  if (!skinInfoDialog) return;
  auto vo = std::make_shared<ParamVo>();
  vo->type = type;
  vo->paramStr = paramStr;
  skinInfoDialog->show(vo);
}
