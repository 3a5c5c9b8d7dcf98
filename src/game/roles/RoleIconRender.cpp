/*
 * Draws one piece of the role list and handles its three buttons. Show works out the whole look
 * from the player's present state: nests first, then the ownership record, then the cost. Diamonds
 * are spent here, while wearing, granting and the video request go through the parent
 * RoleUIDialog.
 */
#include "game/roles/RoleIconRender.h"

#include <charconv>
#include <string>

#include "core/config/RoleskinVo.h"
#include "core/config/SuitVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/state/GameRoleskinVo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/roles/RoleUIDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
// The same picture name exists once per body part, told apart by this prefix: a type 2 piece is
// looked up as "b1_" plus its img. Types other than 1 to 3 count as feet.
const char* Prefix(int type) {
  switch (type) {
    case 1:
      return "h_";
    case 2:
      return "b1_";
    case 3:
      return "b2_";
    default:
      return "f_";
  }
}

// Must map the types as Prefix does, or the suit mark would compare the wrong body part. The
// reference points into `suit` and is valid only as long as that is.
const std::string& SuitPart(const SuitVo& suit, int type) {
  switch (type) {
    case 1:
      return suit.head;
    case 2:
      return suit.body_1;
    case 3:
      return suit.body_2;
    default:
      return suit.foot;
  }
}
}  // namespace

// The cost is text: "0" is free, "G" means a video, and otherwise it is a number of diamonds, so
// "50" gives 50.
int RoleIconRender::Price(const RoleskinVo& vo) {
  if (vo.cost == "0" || vo.cost == "G") return 0;
  int price = 0;
  std::from_chars(vo.cost.data(), vo.cost.data() + vo.cost.size(), price);
  return price;
}

void RoleIconRender::Awake() {
  BaseRender::Awake();
  // Has to be set before Start, which adds the listener to it.
  btn_img = img->GetNode()->GetComponent<Button>();
}

void RoleIconRender::Start() {
  _init = true;
  btn_img->onClick.AddListener(this, [this] { onChangeSkin(); });
  if (auto* buy = tran_btn->GetComponent<Button>())
    buy->onClick.AddListener(this, [this] { onGoldBuy(); });
  if (auto* video = tran_gkbtn->GetComponent<Button>())
    video->onClick.AddListener(this, [this] { onGKBuy(); });
  Show();
}

void RoleIconRender::setData(std::shared_ptr<RoleskinVo> vo) {
  roleskinVo = std::move(vo);
  Show();
}

// A piece with xing 5 stays locked at 3 nests, and a tap then prompts for the 2 still needed.
bool RoleIconRender::Locked() const { return gameManager->GetWoNum() < roleskinVo->xing; }

void RoleIconRender::Show() {
  if (!roleskinVo) return;
  const RoleskinVo& vo = *roleskinVo;
  GameManager& gm = *gameManager;
  img->SetSprite("roleui", Prefix(vo.type) + vo.img);
  // Cells are reused, so the mark is cleared before the cases below decide on it.
  img_sel->GetNode()->SetActive(false);
  bool inSuit = false;
  for (const auto& suit : configManager->GetSuitVoAry())
    if (suit && SuitPart(*suit, vo.type) == vo.img) inSuit = true;
  img_suit->GetNode()->SetActive(inSuit);
  if (Locked()) {
    img_lock->GetNode()->SetActive(true);
    tran_btn->SetActive(false);
    tran_gkbtn->SetActive(false);
    return;
  }
  img_lock->GetNode()->SetActive(false);
  // Nothing worn: the default piece of the slot is what the character has on.
  auto fallback = configManager->GetDefaultRoleskinVo(vo.type);
  if (!gm.GetGameRoleChuanskinVo(vo.type) && fallback && fallback->id == vo.id)
    img_sel->GetNode()->SetActive(true);
  // A piece with a record offers no purchase, and its worn mark follows the record's state alone.
  if (auto record = gm.getGameRoleskinVo(vo.id)) {
    tran_btn->SetActive(false);
    tran_gkbtn->SetActive(false);
    img_sel->GetNode()->SetActive(record->state == GameRoleskinVo::kWorn);
    return;
  }
  if (vo.cost == "G") {
    tran_btn->SetActive(false);
    tran_gkbtn->SetActive(true);
  } else if (vo.cost != "0") {
    tran_btn->SetActive(true);
    tran_gkbtn->SetActive(false);
    txt_gold->SetText(vo.cost);
    txt_gold->SetColor(gm.zuan >= Price(vo) ? kAffordable : kTooDear);
  } else {
    tran_btn->SetActive(false);
    tran_gkbtn->SetActive(false);
  }
}

void RoleIconRender::onChangeSkin() {
  if (!roleskinVo) return;
  if (Locked()) {
    SceneTool::prompt("再解锁" + std::to_string(roleskinVo->xing - gameManager->GetWoNum()) +
                      "个窝");
    return;
  }
  auto* dialog = dynamic_cast<RoleUIDialog*>(GetParentDialog());
  // A free piece can be worn without a record; Wear makes one for it.
  const bool canWear = gameManager->getGameRoleskinVo(roleskinVo->id) || roleskinVo->cost == "0";
  if (canWear && dialog) {
    dialog->Wear(roleskinVo);
    img_sel->GetNode()->SetActive(true);
  }
  // Also a piece not owned: the character tries it on.
  EventBus::Instance().post(GameEvent::change_roleskin,
                            std::make_shared<BaseEventVo>(roleskinVo->id));
}

void RoleIconRender::onGoldBuy() {
  // Checked again at the press, because nests and records can have changed since the cell was
  // drawn.
  if (!roleskinVo || Locked() || gameManager->getGameRoleskinVo(roleskinVo->id)) return;
  const int price = Price(*roleskinVo);
  // Payment comes before the grant: when it fails, nothing is granted and the button stays.
  if (!gameManager->spendZuan(price)) return;
  tran_btn->SetActive(false);
  if (auto* dialog = dynamic_cast<RoleUIDialog*>(GetParentDialog()))
    dialog->Grant(roleskinVo, "role_2");
}

void RoleIconRender::onGKBuy() {
  if (!roleskinVo || Locked() || gameManager->getGameRoleskinVo(roleskinVo->id)) return;
  // The dialog holds the request, so the reward does not depend on this cell, which may show
  // another piece by then.
  if (auto* dialog = dynamic_cast<RoleUIDialog*>(GetParentDialog())) dialog->AskVideo(roleskinVo);
}
