/*
 * Runs the nest board: the strip that slides sideways, taps and holds on it, pets moved between
 * nests, and the delivery car. OnWoDown, OnWoDrag and OnWoUp share isDrag, isLongTap and
 * startDragPos to tell a tap from a hold or a drag. A hold or an opened box asks for move mode
 * through the show_move event, and Place ends the move, taking the pet from selectedWo or, without
 * one, from selectedBox. Deliveries queue in carsongAry and are driven one at a time.
 */
#include "game/board/Chongwuwo.h"

#include <SDL_keycode.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "core/config/PetVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameContext.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"
#include "engine/input/EventSystem.h"
#include "engine/input/HitArea.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/board/Box.h"
#include "game/board/Wo.h"
#include "game/events/ShowMoveEventVo.h"
#include "game/events/ShowPetInfoEventVo.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/Effect.h"

namespace {
// The three regions: their folder on the strip and how many nests each holds.
struct Region {
  const char* folder;
  int count;
};
// OnUnlock's thresholds are running totals of these counts: 13 nests for the second region, 13 +
// 12 = 25 for the third. A change here has to be carried over there and into its prompts.
constexpr Region kRegions[] = {{"ctn/jiesuo1", 13}, {"ctn/jiesuo2", 12}, {"ctn/jiesuo3", 10}};

// Where the car stops for each box slot, and how long it takes to get there.
constexpr float kCarStart = 5.0f;
constexpr float kCarY = 0.29f;
constexpr float kCarEnd = -5.2f;
constexpr float kCarTrip = 3.0f;
constexpr float kBoxX[3] = {0, -1.9f, 1.9f};
// carsong subtracts these from kCarTrip for the way out: slot 2 takes 0.5 s in and 2.5 s out, so a
// trip lasts 3 s whichever slot is served.
constexpr float kBoxSeconds[3] = {1.5f, 2.0f, 0.5f};
}  // namespace

Chongwuwo::BoardInput& Chongwuwo::Input() { return GameContext::Current().part<BoardInput>(); }

Chongwuwo* Chongwuwo::Current() {
  auto* input = GameContext::FindPart<BoardInput>();
  return input ? input->current : nullptr;
}

void Chongwuwo::Awake() {
  // Boxes and nests are found by their names on the strip; the order is the board order.
  auto part = [this](const std::string& path) -> Node* {
    Node* n = GetNode()->Find(path);
    if (!n) spdlog::error("board: no \"{}\"", path);
    return n;
  };
  boxAry.clear();
  // A box that is not found still takes its place as null, so slot numbers keep matching kBoxX and
  // kBoxSeconds.
  for (int i = 0; i < 3; ++i) {
    Node* n = part("ctn/box_" + std::to_string(i));
    boxAry.push_back(n ? n->GetComponent<Box>() : nullptr);
  }
  woAry.clear();
  int index = 0;
  for (const Region& region : kRegions) {
    for (int k = 0; k < region.count; ++k, ++index) {
      std::string path = std::string(region.folder) + "/Wo";
      // The first nest of a folder is plain "Wo", the second "Wo (1)", and the last of the 13 in
      // the first region "Wo (12)".
      if (k > 0) path += " (" + std::to_string(k) + ")";
      Node* n = part(path);
      if (Wo* wo = n ? n->GetComponent<Wo>() : nullptr) {
        wo->boardIndex = index;
        woAry.push_back(wo);
      }
    }
  }
  effect_car->stop();
}

void Chongwuwo::Start() {
  Input().current = this;
  listeners_.emplace_back(GameEvent::movepet_wo, [this](const BaseEventVo* vo) {
    if (vo) OnMovePet(vo->valstr);
  });
  listeners_.emplace_back(GameEvent::carsong, [this](const BaseEventVo* vo) {
    auto* delivery = dynamic_cast<const PeisongEventVo*>(vo);
    if (!delivery) return;
    // The queue outlives this call, so it keeps its own copy. The car starts only if the front
    // delivery is still at state 0; one that arrives during a trip finds the front at state 1 and
    // just waits.
    carsongAry.push_back(std::make_shared<PeisongEventVo>(*delivery));
    if (carsongAry.front()->state == 0) {
      carsongAry.front()->state = 1;
      carsong();
    }
  });
  listeners_.emplace_back(GameEvent::update_wo, [this](const BaseEventVo*) {
    GameManager& gm = GameManager::Instance();
    for (Wo* wo : woAry) wo->updateData(gm.GetGameWoVoBy(wo->id));
  });
  for (Box* box : boxAry) {
    if (!box) continue;
    box->SetOnClick([this](Box* opened) {
      // Box::Open calls this just before it posts show_move, so a move already running is called
      // off before the new one begins.
      selectedBox = opened;
      EventBus::Instance().post(GameEvent::cancel_move);
    });
  }
}

void Chongwuwo::OnDestroy() {
  // Cleared only while this board is the registered one; a newer board that has already taken the
  // place stays registered.
  if (auto* input = GameContext::FindPart<BoardInput>(); input && input->current == this)
    input->current = nullptr;
}

// Makes the pet in each nest the same object as its entry in the pet list, so that a change
// through one is seen through the other. A nest with a separate copy is pointed at the listed pet
// of that id; a pet missing from the list is added to it. Returns how many nests needed this; only
// an addition marks the pets as changed.
int Chongwuwo::RelinkNestPets(GameManager& gm) {
  int relinked = 0;
  bool added = false;
  for (auto& nest : gm.gameWoVoAry) {
    if (!nest || !nest->gamePetVo) continue;
    auto listed = gm.GetGamePetVoBy(nest->gamePetVo->id);
    if (listed == nest->gamePetVo) continue;
    if (!listed) {
      gm.gamePetVoAry.push_back(nest->gamePetVo);
      listed = nest->gamePetVo;
      added = true;
    }
    listed->pos = GamePetVo::kNest;
    nest->gamePetVo = listed;
    ++relinked;
  }
  if (added) {
    gm.markChanged(SaveRecord::Pet);
  }
  return relinked;
}

void Chongwuwo::updateWo() {
  GameManager& gm = GameManager::Instance();
  // Comes first so that the nests below are filled from the relinked pets.
  RelinkNestPets(gm);
  for (Wo* wo : woAry) wo->updateData(gm.GetGameWoVoBy(wo->id));
  auto scene = gm.GetGiftSceneVoAry();
  for (size_t i = 0; i < scene.size() && i < boxAry.size(); ++i)
    if (boxAry[i]) boxAry[i]->play(scene[i]);
  // woSuoIndex counts the regions opened beyond the first, jiesuoIndex all open ones. At 0 and 1
  // both covers show; at 1 and 2 only the second is left.
  jiesuoIndex = gm.woSuoIndex + 1;
  tran_suo1->SetActive(jiesuoIndex <= 1);
  tran_suo2->SetActive(jiesuoIndex <= 2);
}

void Chongwuwo::zhijiesuo() {
  for (int i = 0; i < 2 && i < static_cast<int>(woAry.size()); ++i) woAry[i]->zhijiesuo();
}

// Gives a point one unit above the first box that holds a gift. The zero vector means there is
// none, and Place tests for exactly that.
Vector3 Chongwuwo::GetBoxPos() const {
  for (Box* box : boxAry) {
    if (box && !box->empty()) return box->GetNode()->WorldPosition() + Vector3(0, 1, 0);
  }
  return {};
}

Vector3 Chongwuwo::GetPetPos() const {
  if (selectedWo) return selectedWo->GetPetPos();
  if (selectedBox) return selectedBox->GetNode()->WorldPosition();
  return {};
}

// ---- Strip

void Chongwuwo::StripRange(int openRegions, float* low, float* high) {
  // A larger x slides the strip right and uncovers its left part. The second region raises the
  // upper limit from 1 to 8.3; the third lowers the other limit from -1 to -7.5.
  if (openRegions <= 1) {
    *low = -1;
    *high = 1;
    return;
  }
  *high = 8.3f;
  *low = openRegions == 2 ? -1.f : -7.5f;
}

float Chongwuwo::StripX() const { return ctn->LocalPosition().x; }

void Chongwuwo::MoveStrip(float dx) {
  float low = 0, high = 0;
  StripRange(jiesuoIndex, &low, &high);
  Vector3 p = ctn->LocalPosition();
  p.x = std::clamp(p.x + dx, low, high);
  ctn->SetLocalPosition(p);
}

// Finds the smallest shift that brings the nest's picture inside the screen edges less a margin.
// If the left limit is -4 and the picture starts at -6, the shift is 2, so a strip at 0 goes to 2;
// with only one region open the clamp stops it at 1.
float Chongwuwo::StripXShowing(const Wo& wo) const {
  const float now = StripX();
  const SceneTree* tree = Tree();
  const SpriteRenderer* picture = wo.img_wo;
  if (!tree || !picture) return now;
  const Camera& cam = tree->GetCamera();
  // Half the height times the aspect ratio: a size of 5 on a 1920 x 1080 screen gives about 8.9.
  const float halfWidth = cam.OrthographicSize() * cam.ScreenWidth() / cam.ScreenHeight();
  const float left = cam.Position().x - halfWidth + kShowMargin;
  const float right = cam.Position().x + halfWidth - kShowMargin;
  const RectF b = picture->LocalBounds();
  const float x0 = picture->GetNode()->LocalToWorld({b.x, b.y}).x;
  const float x1 = picture->GetNode()->LocalToWorld({b.XMax(), b.YMax()}).x;
  // The strip moves its nests one for one along x.
  float shift = 0;
  // min and max are needed because a mirrored picture swaps its corners. When both edges stick
  // out, the second test wins and the right edge is lined up.
  if (std::min(x0, x1) < left) shift = left - std::min(x0, x1);
  if (std::max(x0, x1) > right) shift = right - std::max(x0, x1);
  float low = 0, high = 0;
  StripRange(jiesuoIndex, &low, &high);
  return std::clamp(now + shift, low, high);
}

void Chongwuwo::ShowNest(const Wo& wo, std::function<void()> then) {
  const float to = StripXShowing(wo);
  // A strip that is already in place runs the callback at once, so callers can rely on it without
  // a slide.
  if (std::fabs(to - StripX()) < 0.01f) {
    if (then) then();
    return;
  }
  // A slide still under way would otherwise compete with the new one for the strip's x.
  Tweens::Kill(ctn);
  Tweens::LocalMoveX(ctn, to, kShowSeconds).OwnedBy(this).OnComplete([then = std::move(then)] {
    if (then) then();
  });
}

void Chongwuwo::OnScroll(PointerEvent& e) {
  if (BaseDialog::isViewAllShow()) return;
  MoveStrip(e.scrollDelta * kWheelStep);
}

void Chongwuwo::OnKey(int sdlKey) {
  Chongwuwo* board = Current();
  if (!board || !board->GetNode()->ActiveInHierarchy() || BaseDialog::isViewAllShow()) return;
  if (sdlKey == SDLK_LEFT) board->MoveStrip(kKeyStep);
  if (sdlKey == SDLK_RIGHT) board->MoveStrip(-kKeyStep);
}

// ---- Pointer

Vector3 Chongwuwo::PointerWorld() const {
  EventSystem* events = EventSystem::Current();
  if (!events || !Tree()) return {};
  return Vector3(Tree()->GetCamera().ScreenToWorld(events->PointerPosition()));
}

bool Chongwuwo::PointerBlocked() const {
  EventSystem* events = EventSystem::Current();
  return (events && events->IsPointerOverInterface()) || BaseDialog::isViewAllShow();
}

Wo* Chongwuwo::HitWo(Vector3 world) const {
  for (Wo* wo : woAry) {
    const Vector3 p = wo->GetNode()->WorldPosition();
    // The hit area is a square centred on the nest, 2 * kHitHalf wide; where two overlap, the
    // earlier nest in board order wins.
    if (std::fabs(world.x - p.x) <= kHitHalf && std::fabs(world.y - p.y) <= kHitHalf) return wo;
  }
  return nullptr;
}

Wo* Chongwuwo::HitBubble(Vector3 world) const {
  for (Wo* wo : woAry) {
    if (!wo->IsGoldShown()) continue;
    const Vector3 p = wo->tran_gold->WorldPosition();
    if (std::fabs(world.x - p.x) <= kBubbleHalf && std::fabs(world.y - p.y) <= kBubbleHalf)
      return wo;
  }
  return nullptr;
}

bool Chongwuwo::InsideCover(const Node* cover, Vector3 world) {
  if (!cover || !cover->ActiveInHierarchy()) return false;
  auto* area = cover->GetComponent<HitArea>();
  return area && area->Contains(world.XY());
}

void Chongwuwo::OnWoDown() {
  const Vector3 p = PointerWorld();
  startDragPos = {p.x, 0, p.z};
  // Cleared even when the press is blocked, because OnWoUp ignores a release for as long as this
  // is set.
  Input().isDrag = false;
  if (PointerBlocked()) return;
  // During a move selectedWo is the nest the pet was lifted from, and Place still needs it at the
  // release.
  if (!isShowMove) selectedWo = nullptr;
  Wo* wo = HitWo(p);
  if (!wo) return;
  isLongTap = false;
  // Drops the timer of an earlier press. The new timer holds a reference to the nest and resolves
  // it only when it fires, as the nest may be gone by then.
  StopCoroutine(iEnumerator);
  ComponentRef woRef = wo->Ref();
  iEnumerator = StartCoroutine(TimerDelay::DelayToInvoke(
      [this, woRef] {
        if (auto* held = static_cast<Wo*>(woRef.Get())) OnLongPress(held);
      },
      kLongPressSeconds));
}

void Chongwuwo::OnLongPress(Wo* wo) {
  // While a pet is carried, holding another nest lifts nothing (the carried one would stay
  // hidden); the release then places as a tap does.
  if (isShowMove) return;
  // Set before the pet check, so holding an empty or locked nest does not count as a tap when it
  // is released.
  isLongTap = true;
  if (!wo->HasPet()) return;
  selectedWo = wo;
  EventBus::Instance().post(GameEvent::show_move, std::make_shared<ShowMoveEventVo>(wo));
}

void Chongwuwo::OnWoDrag() {
  if (BaseDialog::isViewAllShow()) return;
  isLongTap = false;
  Input().isDrag = true;
  // OnWoUp leaves kNoDrag here, so a drag event without a press of its own does not move the
  // strip.
  if (startDragPos.x == kNoDrag) return;
  const Vector3 p = PointerWorld();
  MoveStrip(p.x - startDragPos.x);
  // The start point follows the pointer, so each event adds only its own step: a pointer at 1, 1.5
  // and 1.75 moves the strip by 0.5 and then 0.25.
  startDragPos = {p.x, 0, p.z};
}

void Chongwuwo::OnWoUp() {
  StopCoroutine(iEnumerator);
  startDragPos = {kNoDrag, 0, 0};
  if (PointerBlocked() || Input().isDrag) return;
  // Targets are tried from the top down: gold bubble, region covers, then nests, so a tap on a
  // cover does not reach a nest beneath it. During a move the bubbles are passed over, and an
  // unlocked nest receives the pet instead of showing its info.
  if (!isLongTap) {
    const Vector3 p = PointerWorld();
    if (Wo* bubble = !isShowMove ? HitBubble(p) : nullptr) {
      // The bubble collects; the nest under it is not tapped as well.
      bubble->GetGold(true);
    } else if (InsideCover(tran_suo1, p)) {
      OnUnlock(1);
    } else if (InsideCover(tran_suo2, p)) {
      OnUnlock(2);
    } else if (Wo* wo = HitWo(p)) {
      if (isShowMove && wo->IsUnlocked()) {
        Place(wo);
      } else if (!wo->IsUnlocked()) {
        wo->OnJiesuo();
      } else if (wo->HasPet()) {
        selectedWo = wo;
        EventBus::Instance().post(GameEvent::show_petinfo,
                                  std::make_shared<ShowPetInfoEventVo>(wo));
      } else {
        EventBus::Instance().post(GameEvent::open_petlan,
                                  std::make_shared<BaseEventVo>(wo->boardIndex));
      }
    }
  }
  isLongTap = false;
}

// ---- Regions

void Chongwuwo::OnUnlock(int index) {
  GameManager& gm = GameManager::Instance();
  if (index == 1) {
    if (gm.GetWoNum() < 13) {
      SceneTool::prompt("宠物小窝数量需至少13个");
      return;
    }
    // max keeps the progress from falling back if a later region is already open.
    gm.woSuoIndex = std::max(gm.woSuoIndex, 1);
    tran_suo1->SetActive(false);
    SceneTool::prompt("解锁成功，新增12个小窝");
  } else if (index == 2) {
    if (gm.GetWoNum() < 25) {
      SceneTool::prompt("宠物小窝数量需至少25个");
      return;
    }
    gm.woSuoIndex = std::max(gm.woSuoIndex, 2);
    tran_suo2->SetActive(false);
    SceneTool::prompt("解锁成功，新增10个小窝");
  }
  jiesuoIndex = gm.woSuoIndex + 1;
  for (Wo* wo : woAry) wo->updateData(wo->gameWoVo);  // prices show in the opened region
  gm.markChanged(SaveRecord::Base);
}

// ---- Move mode

void Chongwuwo::showMove(int woId, bool isChange) {
  isShowMove = true;
  // A pet from a box is invited only where the rules would take it (one of a kind in the
  // nests); a nest pet may go anywhere, since a swap keeps the kinds nested.
  GameManager& gm = GameManager::Instance();
  // Only a pet from a box is checked against the rules; for a nest pet this stays null and every
  // other unlocked nest is invited.
  auto pet = !isChange && selectedBox ? selectedBox->gamePetVo : nullptr;
  bool invited = false;
  for (Wo* wo : woAry) {
    if (wo->id == woId) {
      // The pet's own nest hides it while it is carried; hideMove with the same id shows it again.
      wo->hidePet();
    } else if (wo->IsUnlocked() && (isChange || !wo->HasPet())) {
      const bool takes =
          isChange || !pet || (wo->gameWoVo && gm.canPlacePet(*wo->gameWoVo, pet->id));
      wo->setMove(takes);
      invited = invited || takes;
    }
  }
  // The prompt appears only if no nest was invited and the kind is already nested, so a board that
  // is merely full does not give this reason.
  if (pet && pet->petVo && !invited && gm.hasWoSamePet(pet->petVo->id))
    SceneTool::prompt(GameManager::kSameKindNested);
  hideGold();
}

void Chongwuwo::hideMove(int woId) {
  isShowMove = false;
  for (Wo* wo : woAry) {
    if (wo->id == woId) {
      // After a swap this nest may hold the other pet or none at all, hence the check.
      if (wo->HasPet()) wo->showPet();
    } else if (wo->IsUnlocked()) {
      wo->setMove(false);
    }
  }
  showGold();
}

void Chongwuwo::Place(Wo* target) {
  GameManager& gm = GameManager::Instance();
  // A selected nest means a swap, and the target may be occupied; otherwise the box's pet goes
  // into an empty nest. A refusal on either path returns before hideMove, so the move goes on and
  // the player can tap another nest.
  if (selectedWo) {
    Wo* source = selectedWo;
    if (source == target || !source->gameWoVo || !target->gameWoVo) return;
    if (!gm.swapWoPets(*source->gameWoVo, *target->gameWoVo)) return;
    source->setEffectPet();
    target->setEffectPet();
    hideMove(source->id);
  } else {
    auto pet = selectedBox ? selectedBox->gamePetVo : nullptr;
    if (!pet || target->HasPet()) return;
    if (!target->setPet(pet->id)) return;
    // There is no source nest to restore here, so -1 is passed in place of an id.
    hideMove(-1);
    if (gm.ydIndex == 1) {
      const Vector3 box = GetBoxPos();
      if (box.x != 0 || box.y != 0 || box.z != 0) DataTool::showYindao(2, box.x, box.y, box.z);
    } else if (gm.ydIndex == 2) {
      EventBus::Instance().post(GameEvent::yindao, std::make_shared<BaseEventVo>(2));
    }
  }
  EventBus::Instance().post(GameEvent::change_pet);
}

void Chongwuwo::showGold() {
  for (Wo* wo : woAry) wo->showGold();
}

void Chongwuwo::hideGold() {
  for (Wo* wo : woAry) wo->hideGold();
}

void Chongwuwo::GetGold() {
  for (Wo* wo : woAry) wo->GetGold(false);
}

// Expects "pet id#nest id": "12#3" asks for pet 12 in nest 3. Text without a '#', or with a part
// that stoi rejects, is dropped without a prompt.
void Chongwuwo::OnMovePet(const std::string& text) {
  const size_t hash = text.find('#');
  if (hash == std::string::npos) return;
  int petId = 0, woId = 0;
  try {
    petId = std::stoi(text.substr(0, hash));
    woId = std::stoi(text.substr(hash + 1));
  } catch (...) {
    return;
  }
  GameManager& gm = GameManager::Instance();
  auto pet = gm.GetGamePetVoBy(petId);
  if (!pet) return;
  // The rules' refusal of a kind already nested comes before the search for a nest.
  if (pet->petVo && gm.hasWoSamePet(pet->petVo->id)) {
    SceneTool::prompt(GameManager::kSameKindNested);
    return;
  }
  // Only an unlocked empty nest takes the pet: the nest the pen was opened from when it is
  // still free, else the free nest named in the event.
  auto free = [](Wo* wo) { return wo && wo->IsUnlocked() && !wo->HasPet(); };
  Wo* target = nullptr;
  int& penWoIndex = Input().penWoIndex;
  if (penWoIndex >= 0 && penWoIndex < static_cast<int>(woAry.size()) && free(woAry[penWoIndex]))
    target = woAry[penWoIndex];
  // Used for one request only: it is cleared even if that nest was no longer free, so it cannot
  // steer a later one.
  penWoIndex = -1;
  for (Wo* wo : woAry)
    if (!target && wo->id == woId && free(wo)) target = wo;
  if (!target) {
    SceneTool::prompt(GameManager::kNoFreeWo);
    return;
  }
  target->setPet(petId);
}

// ---- Car lane

void Chongwuwo::carsong() {
  if (carsongAry.empty()) return;
  Node* car = effect_car->GetNode();
  // A tween left on the car would pull it away from the start position set next.
  Tweens::Kill(car);
  car->SetLocalPosition({kCarStart, kCarY, 0});
  effect_car->play(true, false);
  int slot = 0;
  for (int i = 0; i < static_cast<int>(boxAry.size()); ++i) {
    if (boxAry[i] && boxAry[i]->empty()) {
      slot = i;
      break;
    }
  }
  Tweens::LocalMoveX(car, kBoxX[slot], kBoxSeconds[slot])
      .SetEase(Ease::Linear)
      .OwnedBy(this)
      .OnComplete([this, car, slot] {
        if (carsongAry.empty()) return;
        if (Box* box = boxAry[slot]) box->play(carsongAry.front()->gameGiftVo);
        Tweens::LocalMoveX(car, kCarEnd, kCarTrip - kBoxSeconds[slot])
            .SetEase(Ease::Linear)
            .OwnedBy(this)
            .OnComplete([this] { StartNextDelivery(); });
      });
}

// Runs once the car has driven out. The served delivery leaves the queue only now; until then its
// state 1 at the front kept new arrivals from sending the car off in mid-trip.
void Chongwuwo::StartNextDelivery() {
  effect_car->stop();
  if (!carsongAry.empty()) carsongAry.pop_front();
  if (!carsongAry.empty() && carsongAry.front()->state == 0) {
    carsongAry.front()->state = 1;
    carsong();
  }
}
