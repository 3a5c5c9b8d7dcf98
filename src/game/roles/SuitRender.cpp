/*
 * Shows one suit on a preview character, with its two bonuses, its title and its lock. The first
 * suit set creates the preview; later ones dress the same character again, and each of the four
 * slots is written every time, so no part of the former suit remains.
 */
#include "game/roles/SuitRender.h"

#include <charconv>

#include "core/config/SuitVo.h"
#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameView.h"
#include "ui/character/BoneAnim.h"

namespace {
// Slot name and default picture of each body part.
struct Slot {
  const char* slot;
  const char* part;
  std::string SuitVo::*field;
};
const Slot kSlots[] = {{"head/1001_1", "head/", &SuitVo::head},
                       {"body_1/1006_4", "body_1/", &SuitVo::body_1},
                       {"body_2/1001_1", "body_2/", &SuitVo::body_2},
                       {"foot/1001_1", "foot/", &SuitVo::foot}};

// Reads the leading digits and stops at the first other character; an empty text gives 0.
int Number(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
}  // namespace

// Keeps the folder and swaps the picture: "foot/1001_1" with part "1002_3" gives "foot/1002_3". An
// empty part keeps the slot's default.
std::string SuitRender::SlotPicture(const std::string& slot, const std::string& part) {
  if (part.empty()) return slot;
  return slot.substr(0, slot.find('/') + 1) + part;
}

void SuitRender::MakePreview() {
  if (anim) return;
  // The same loaded objects the main view dresses its character from.
  std::unique_ptr<Node> made = GameView::MakeGameObj(kPreview);
  if (!made) return;
  // roleCtn's node takes ownership; `preview` and `anim` only point into it.
  Node* preview = roleCtn->AddChild(std::move(made));
  preview->SetLocalPosition({0, 0, 0});
  anim = preview->GetComponent<BoneAnimUI>();
}

void SuitRender::setData(std::shared_ptr<SuitVo> suit) {
  suitVo = std::move(suit);
  if (!suitVo) return;
  if (!_init) {
    _init = true;
    MakePreview();
  }
  const SuitVo& vo = *suitVo;
  if (anim) {
    for (const Slot& slot : kSlots)
      anim->SetSlotAttachment(kAtlas, slot.slot, SlotPicture(slot.slot, vo.*slot.field));
  }
  // "10_5" means 10% income and 5% events. Without an underscore the whole text is the income and
  // events are 0.
  const auto split = vo.attribute.find('_');
  const int income = Number(vo.attribute.substr(0, split));
  const int events = split == std::string::npos ? 0 : Number(vo.attribute.substr(split + 1));
  txt_name->SetText("宠物收益+" + std::to_string(income) + "%\n事件触发+" + std::to_string(events) +
                    "%");
  txt_title->SetText(vo.sname);
  const auto unlocked = gameManager->GetUnlockSuitAry();
  auto found = unlocked.find(vo.id);
  // A suit missing from the map counts as locked, like one whose value is not 1.
  unlocked_ = found != unlocked.end() && found->second == 1;
  img_lock->GetNode()->SetActive(!unlocked_);
  if (anim) {
    if (unlocked_)
      anim->SetColor(1, 1, 1, 1);
    else
      anim->SetColor(0.5f, 0.5f, 0.5f, 1);
  }
}
