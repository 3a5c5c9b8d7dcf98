/*
 * Plays the drag levels that take several steps before win(). setUp puts a level in its starting
 * state; moves then either rub or wipe spots or carry the object through GkLevel::moveDragYun, and
 * onDrop tests where it was let go. Positions are compared as anchored coordinates, so the nodes
 * compared must share one anchored space. In the race and the flower level win() waits for a
 * tween's callback, and a flag keeps the step from starting twice meanwhile.
 */
#include "minigames/puzzles/drag/DragTasks.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "ui/widgets/FrameEffect.h"

namespace {
Vector2 At(const Node* n) { return n->AnchoredPosition(); }
// `world` in the anchored space of `sibling`'s parent (where `sibling`'s position lives).
Vector2 InSpaceOf(const Node* sibling, Vector2 world) {
  const Node* parent = sibling->Parent();
  const Vector2 local = parent ? parent->WorldToLocal(world) : world;
  const Vector3 own = sibling->LocalPosition();
  const Vector2 anchored = sibling->AnchoredPosition();
  // A node's local and anchored positions differ by a fixed offset, read here from the sibling and
  // taken off the point: with local.x 100, own.x 40 and anchored.x 10 the offset is 30 and the
  // result 70.
  return {local.x - (own.x - anchored.x), local.y - (own.y - anchored.y)};
}
// Whether the node still takes pointer input (a placed piece does not).
void SetTakesPointer(Node* n, bool on) {
  for (Graphic* g : n->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = on;
}
}  // namespace

// --- 1038 rubbing ---
void GK1038::checkTemplate() {
  // The count must match exactly: setUp sizes left_ by imgAry, but the win fires when finished_
  // reaches kCups.
  if (static_cast<int>(imgAry.size()) != kCups)
    reportTemplate("needs " + std::to_string(kCups) + " cups in imgAry, has " +
                   std::to_string(imgAry.size()));
  for (Image* cup : imgAry)
    if (!cup || !childMark(cup->GetNode())) reportTemplate("a cup of imgAry has no child mark");
}

void GK1038::setUp() {
  left_.assign(imgAry.size(), kRubs);
  hasRect_ = false;
  finished_ = 0;
  for (Image* cup : imgAry) childMark(cup->GetNode())->SetActive(false);
}

void GK1038::moveDragYun(Node*) {
  if (solved || imgAry.empty()) return;
  // The first cup's parent gives the space for all cups, so they must be siblings. The empty test
  // above protects front().
  const Vector2 p = InSpaceOf(imgAry.front()->GetNode(), pointerWorld());
  if (!hasRect_) {
    // The first point seeds both corners, so the rectangle doesn't stretch from the default corner
    // values. Only setUp clears it; it keeps growing across separate drags.
    min_ = max_ = p;
    hasRect_ = true;
  }
  min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
  max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
  for (size_t i = 0; i < imgAry.size(); ++i) {
    Node* cup = imgAry[i]->GetNode();
    const Vector2 c = At(cup);
    Node* mark = childMark(cup);
    // The bounds are strict, so a rectangle without width or height, as after the first point,
    // holds no cup.
    if (!(min_.x < c.x && c.x < max_.x && min_.y < c.y && c.y < max_.y)) continue;
    if (mark->ActiveSelf()) continue;
    // With kRubs 25, the first 24 rubs leave 24 down to 1 and stop here; the 25th leaves 0 and
    // cleans the cup.
    if (--left_[i] > 0) continue;
    mark->SetActive(true);
    imgAry[i]->SetSprite("gk/beizi");
    if (++finished_ == kCups) win();
  }
}

// --- 1039 jigsaw ---
void GK1039_bu::checkTemplate() {
  // Surplus pieces would get neither a start nor a home, since setUp stops at the shorter of the
  // two lists.
  if (imgAry.size() > kStarts.size())
    reportTemplate("has " + std::to_string(imgAry.size()) + " pieces for " +
                   std::to_string(kStarts.size()) + " start positions");
  if (static_cast<int>(imgAry.size()) < kToPlace)
    reportTemplate("has fewer than " + std::to_string(kToPlace) + " pieces");
  for (Node* piece : imgAry)
    if (!piece) reportTemplate("a piece of imgAry is empty");
}

void GK1039_bu::setUp() {
  homes_.clear();
  placed_.assign(imgAry.size(), false);
  count_ = 0;
  for (size_t i = 0; i < imgAry.size() && i < kStarts.size(); ++i) {
    // The template holds the solved picture: a piece's home must be read before the next line
    // moves it to its start.
    homes_.push_back(At(imgAry[i]));
    imgAry[i]->SetAnchoredPosition(kStarts[i]);
  }
}

// Only pieces with a home that aren't placed yet follow the pointer; other nodes stay where they
// are.
void GK1039_bu::moveDragYun(Node* tran) {
  for (size_t i = 0; i < homes_.size(); ++i)
    if (imgAry[i] == tran && !placed_[i]) GkLevel::moveDragYun(tran);
}

void GK1039_bu::onDrop(Node* tran) {
  for (size_t i = 0; i < homes_.size(); ++i) {
    if (imgAry[i] != tran || placed_[i]) continue;
    const Vector2 p = At(tran);
    // The limit itself still snaps: for a home at (100, 50), a drop at (140, 10) is 40 off on both
    // axes and goes home, while x 141 leaves the piece where it was dropped.
    if (std::fabs(p.x - homes_[i].x) > kSnap || std::fabs(p.y - homes_[i].y) > kSnap) return;
    tran->SetAnchoredPosition(homes_[i]);
    placed_[i] = true;
    // A placed piece stops taking the pointer, so it can't cover a loose piece lying under it.
    SetTakesPointer(tran, false);
    if (++count_ == kToPlace) win();
    return;
  }
}

// --- 1043 two deliveries ---
void GK1043::setUp() {
  delivered_ = 0;
  for (Node* n : {img_shui, img_yan2, effect_yan->GetNode(), effect_shui->GetNode()})
    n->SetActive(false);
}

void GK1043::onDrop(Node* tran) {
  if (tran != img_bing && tran != img_yan) return;
  const Vector2 p = At(tran);
  const Vector2 bowl = At(img_wan);
  // The box reaches further below the bowl than above and includes its edges: with the bowl at y
  // 0, drops from -100 to 60 count, up to 100 to either side.
  if (!(bowl.y - 100 <= p.y && p.y <= bowl.y + 60 && std::fabs(p.x - bowl.x) <= 100)) return;
  tran->SetActive(false);
  if (tran == img_bing)
    deliver(effect_shui, img_shui);
  else
    deliver(effect_yan, img_yan2);
  // Ice and salt may come in either order. The second delivery wins at once, while its pour is
  // still moving.
  if (++delivered_ == 2) {
    img_q->SetActive(false);
    img_role->SetSprite("gk/kx_head");
    win();
  }
}

void GK1043::deliver(FrameEffect* effect, Node* pour) {
  effect->GetNode()->SetActive(true);
  effect->play(false, true);
  pour->SetActive(true);
  // The callback captures only the pour node, which is hidden again when it reaches its end.
  Tweens::AnchorPos(pour, {-2, -176}, kPourSeconds).OnComplete([pour] { pour->SetActive(false); });
}

// --- 1045 race ---
void GK1045::setUp() {
  changed_ = false;
  racing_ = false;
  btn_start->onClick.AddListener(this, [this] { race(); });
}

void GK1045::onDrop(Node* tran) {
  // The car itself is ruled out first, because its distance to itself is 0 and would pass
  // within().
  if (changed_ || tran == img_che3->GetNode() || !within(tran, img_che3->GetNode(), 80, 45)) return;
  changed_ = true;
  img_che3->SetSprite("img/gk/1045/car");
  tran->SetActive(false);
}

void GK1045::race() {
  if (racing_ || solved) return;
  racing_ = true;
  // Equal start and finish make the duration decide the race. From -217 to 250 at linear speed,
  // the other cars are at 16.5 when a changed third car arrives after 1 second.
  Tweens::AnchorPosX(img_che1->GetNode(), kFinishX, 2).SetEase(Ease::Linear);
  Tweens::AnchorPosX(img_che2->GetNode(), kFinishX, 2).SetEase(Ease::Linear);
  // Only this tween reports the end of the race, so arrived() runs when the third car finishes,
  // whatever the others do.
  Tweens::AnchorPosX(img_che3->GetNode(), kFinishX, changed_ ? 1.f : 2.f)
      .SetEase(Ease::Linear)
      .OwnedBy(this)
      .OnComplete([this] { arrived(); });
}

void GK1045::arrived() {
  if (changed_) {
    // The slower cars are still under way here and are stopped where they are, so the third car
    // stays ahead.
    Tweens::Kill(img_che1->GetNode());
    Tweens::Kill(img_che2->GetNode());
    img_cuo->SetSprite("gk/gou");
    win();
    return;
  }
  img_cuo->SetSprite("gk/cha");
  img_cuo->GetNode()->SetActive(true);
  // The cross stays for one second before the cars return to the start. Both tweens are killed
  // before the positions are set, or a running one could move its car again. racing_ is cleared
  // last, which lets btn_start race again.
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        Tweens::Kill(img_che1->GetNode());
        Tweens::Kill(img_che2->GetNode());
        img_che1->GetNode()->SetAnchoredPosition({-217, 38});
        img_che2->GetNode()->SetAnchoredPosition({-217, -76});
        img_che3->GetNode()->SetAnchoredPosition({-217, -196});
        img_cuo->GetNode()->SetActive(false);
        racing_ = false;
      },
      1.f));
}

// --- 1048 wiping ---
void GK1048::checkTemplate() {
  // More spots than kSpots are fine, since the tenth wiped one wins; fewer would make the level
  // impossible to win.
  if (static_cast<int>(imgAry.size()) < kSpots)
    reportTemplate("needs at least " + std::to_string(kSpots) + " spots in imgAry, has " +
                   std::to_string(imgAry.size()));
  for (Node* spot : imgAry)
    if (!spot) reportTemplate("a spot of imgAry is empty");
}

void GK1048::setUp() {
  wiped_.assign(imgAry.size(), false);
  count_ = 0;
  for (Node* spot : imgAry)
    for (int c = 0; c < spot->ChildCount(); ++c) spot->Child(c)->SetActive(false);
}

void GK1048::moveDragYun(Node* tran) {
  if (solved || !tran) return;
  // The cloth is moved first so that the test below uses its new position, not the one from the
  // previous move.
  GkLevel::moveDragYun(tran);
  const Vector2 p = At(tran);
  for (size_t i = 0; i < imgAry.size(); ++i) {
    Node* spot = imgAry[i];
    if (wiped_[i]) continue;
    const Vector2 c = At(spot);
    // Size() is halved to test around the centre: a spot at x 100 and 60 wide is hit between 70
    // and 130, edges excluded.
    const Vector2 half{spot->Size().x / 2, spot->Size().y / 2};
    if (!(c.x - half.x < p.x && p.x < c.x + half.x && c.y - half.y < p.y && p.y < c.y + half.y))
      continue;
    wiped_[i] = true;
    for (int k = 0; k < spot->ChildCount(); ++k) spot->Child(k)->SetActive(true);
    if (++count_ == kSpots) win();
    // One spot at most is wiped per move, so overlapping spots need further moves.
    return;
  }
}

// --- 1058 two targets ---
void GK1058_bu::checkTemplate() {
  if (static_cast<int>(tranAry.size()) != kPieces)
    reportTemplate("needs " + std::to_string(kPieces) + " pieces in tranAry, has " +
                   std::to_string(tranAry.size()));
  for (Node* piece : tranAry)
    if (!piece) reportTemplate("a piece of tranAry is empty");
}

void GK1058_bu::setUp() {
  starts_.clear();
  // The template positions are kept as the places btn_reset returns the pieces to.
  for (Node* piece : tranAry) starts_.push_back(At(piece));
  locked_.assign(tranAry.size(), false);
  count_ = 0;
  btn_reset->onClick.AddListener(this, [this] {
    // A solved level ignores the reset. Otherwise positions, locks and count go back together,
    // since count_ must equal the number of locked pieces.
    if (solved) return;
    for (size_t i = 0; i < tranAry.size(); ++i) tranAry[i]->SetAnchoredPosition(starts_[i]);
    locked_.assign(tranAry.size(), false);
    count_ = 0;
  });
}

void GK1058_bu::moveDragYun(Node* tran) {
  for (size_t i = 0; i < tranAry.size(); ++i)
    if (tranAry[i] == tran && !locked_[i]) GkLevel::moveDragYun(tran);
}

// Locks a piece that lies within 5 units of the target on both axes, and counts it once. At (173,
// 81) a piece is 3 and 4 off kTargetA and is set to exactly (170, 85).
bool GK1058_bu::trySnap(size_t item, Vector2 target) {
  if (item >= tranAry.size() || locked_[item]) return false;
  const Vector2 p = At(tranAry[item]);
  if (std::fabs(p.x - target.x) > 5 || std::fabs(p.y - target.y) > 5) return false;
  tranAry[item]->SetAnchoredPosition(target);
  locked_[item] = true;
  ++count_;
  return true;
}

// Tests both pieces whichever was dropped. A piece snapped by an early call is locked, so the
// later call for the other hole refuses it and count_ doesn't rise twice.
void GK1058_bu::onDrop(Node*) {
  trySnap(0, kTargetA);
  trySnap(1, kTargetB);
  trySnap(0, kTargetB);
  trySnap(1, kTargetA);
  if (count_ == kPieces) win();
}

// --- 1072 the flower and the bees ---
void GK1072::setUp() {
  img_fa->SetAnchoredPosition(kFlowerStart);
  showFamily(false);
}

// The two pairs are always switched together, so exactly one of them is active.
void GK1072::showFamily(bool calm) {
  img_mm->SetActive(calm);
  img_bb2->SetActive(calm);
  img_mm2->SetActive(!calm);
  img_bb->SetActive(!calm);
}

void GK1072::moveDragYun(Node* tran) {
  if (!solved) GkLevel::moveDragYun(tran);
}

void GK1072::onDrop(Node* tran) {
  const Vector2 p = At(tran);
  // A miss sends the flower back to its start, so the next try begins from the same place. The box
  // is 240 wide and high around (180, -194), edges excluded.
  if (!(-314 < p.y && p.y < -74 && 60 < p.x && p.x < 300)) {
    img_fa->SetAnchoredPosition(kFlowerStart);
    showFamily(false);
    return;
  }
  solved = true;  // from the drop on; the notice follows when the bees have gone
  img_fa->SetAnchoredPosition({207, -143});
  showFamily(true);
  Tweens::AnchorPos(img_c1, {296, -230}, kBeeSeconds);
  Tweens::AnchorPos(img_c2, {64, -300}, kBeeSeconds);
  // All three bees fly for the same time, so one callback is enough to mark the end.
  Tweens::AnchorPos(img_c3, {200, -345}, kBeeSeconds).OwnedBy(this).OnComplete([this] {
    // win() returns at once while solved is true, so the early lock has to be lifted just before
    // the call.
    solved = false;
    win();
  });
}
