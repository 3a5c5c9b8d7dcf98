/*
 * Decides levels mostly by a single test of where an object is released. DragLevel passes onDrop a
 * non-null node while the level is unsolved; onDrop compares anchored positions, changes pictures
 * and marks, and calls win(). Overrides of moveDragYun restrict the path or, in one level, win
 * without a drop. checkTemplate reports the marks and lists that setUp and onDrop use without
 * testing them again.
 */
#include "minigames/puzzles/drag/DropLevels.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
Vector2 At(const Node* n) { return n->AnchoredPosition(); }
}  // namespace

// --- 1002 ---
void GK1002::checkTemplate() {
  // Without covers the loop in onDrop would find nothing in the way, and any drop would win.
  if (btnAry.empty()) reportTemplate("has no covers in btnAry");
  for (Node* cover : btnAry)
    if (!cover) reportTemplate("a cover of btnAry is empty");
}

// The position is copied once, so the test keeps using this spot even if img_ty moves later.
void GK1002::setUp() { spot_ = At(img_ty); }

void GK1002::onDrop(Node*) {
  for (Node* b : btnAry) {
    const Vector2 c = At(b);
    // A cover is clear when it lies wholly beyond one side of the box of 65 by 60 half-size around
    // the spot. With the spot at x 0, a cover to the right needs a centre beyond 65 + 136.4 =
    // 201.4. One cover still in the way ends the test.
    const bool clear = spot_.x + 65 < c.x - kCoverHalfW || spot_.x - 65 > c.x + kCoverHalfW ||
                       spot_.y - 60 > c.y + kCoverHalfH || spot_.y + 60 < c.y - kCoverHalfH;
    if (!clear) return;
  }
  img_succ->SetSprite("gk/ygmm");
  win();
}

// --- 1007 ---
void GK1007::setUp() { hideResult(img_cuo); }

void GK1007::moveDragYun(Node* tran) {
  if (solved || !tran) return;
  // The height is saved before the base move and put back after it, so only x follows the pointer.
  const float y = At(tran).y;
  GkLevel::moveDragYun(tran);
  tran->SetAnchoredPosition({At(tran).x, y});
}

void GK1007::onDrop(Node* tran) {
  if (tran == btn_arrow && At(tran).x < kShotX) win();
}

// --- 1008 ---
void GK1008::setUp() { hideResult(img_cuo); }

void GK1008::moveDragYun(Node* tran) {
  if (solved || !tran) return;
  GkLevel::moveDragYun(tran);
  // The limit is applied after the base move. With img_lan at y -50 the rim is 13, so a pointer at
  // -20 leaves the ball at 13 while x still follows.
  const float rim = At(img_lan).y + kRim;
  if (tran == btn_arrow && At(tran).y < rim) tran->SetAnchoredPosition({At(tran).x, rim});
}

void GK1008::onDrop(Node* tran) {
  if (tran == btn_arrow && within(tran, tran_pos, 20, 20)) win();
}

// --- 1009 ---
void GK1009::checkTemplate() {
  if (!childMark(btn_yellow->GetNode()) || !childMark(btn_blue->GetNode()))
    reportTemplate("btn_yellow and btn_blue need child marks");
}

void GK1009::setUp() {
  childMark(btn_yellow->GetNode())->SetActive(false);
  childMark(btn_blue->GetNode())->SetActive(false);
}

void GK1009::moveDragYun(Node* tran) {
  if (solved || !tran) return;
  tran->SetSiblingIndex(kFrontIndex);
  GkLevel::moveDragYun(tran);
}

void GK1009::onDrop(Node* tran) {
  Node* yellow = btn_yellow->GetNode();
  Node* blue = btn_blue->GetNode();
  // The distance test works the same both ways, so either colour may be dragged onto the other;
  // any third object is turned away here.
  if ((tran != yellow && tran != blue) || !within(yellow, blue, 90, 90)) return;
  // The colour that wasn't dragged stays and turns green, and the dragged one disappears.
  Image* stays = tran == yellow ? btn_blue : btn_yellow;
  stays->SetSprite("gk/lvse");
  childMark(stays->GetNode())->SetActive(true);
  tran->SetActive(false);
  win();
}

// --- 1018 ---
void GK1018::checkTemplate() {
  if (!childMark(img_gou->GetNode())) reportTemplate("img_gou has no child mark");
}

void GK1018::setUp() { childMark(img_gou->GetNode())->SetActive(false); }

void GK1018::onDrop(Node* tran) {
  const Vector2 p = At(tran);
  // Digging is only a step: it returns without win(), so solved stays false and later drops still
  // reach onDrop.
  if (tran == btn_chan && within(tran, img_bao, 90, 50)) {
    btn_chan->SetActive(false);
    img_bao->SetActive(false);
    return;
  }
  const Vector2 dog = At(img_gou->GetNode());
  // The target lies to one side: with the dog at (0, 0), the bone needs x between 0 and 90 and y
  // less than 50 away, edges excluded.
  if (tran == btn_gu && std::fabs(p.y - dog.y) < 50 && dog.x < p.x && p.x < dog.x + 90) {
    btn_chan->SetActive(false);
    img_bao->SetActive(false);
    img_gou->SetSprite("gk/goukx");
    childMark(img_gou->GetNode())->SetActive(true);
    btn_gu->SetActive(false);
    win();
  }
}

// --- 1019 ---
void GK1019::checkTemplate() {
  if (imgAry.empty()) reportTemplate("has no dogs in imgAry");
  for (Image* dog : imgAry)
    if (!dog || !childMark(dog->GetNode())) reportTemplate("a dog of imgAry has no child mark");
}

void GK1019::setUp() {
  for (Image* dog : imgAry) childMark(dog->GetNode())->SetActive(false);
}

void GK1019::onDrop(Node* tran) {
  if (tran != txt_black) return;
  for (Image* dog : imgAry) {
    // The first dog in list order within range is taken, and the return below keeps a second one
    // nearby white.
    if (!within(tran, dog->GetNode(), 90, 75)) continue;
    dog->SetSprite("gk/blackdog");
    childMark(dog->GetNode())->SetActive(true);
    txt_black->SetActive(false);
    win();
    return;
  }
}

// --- 1023 ---
void GK1023::checkTemplate() {
  if (!childMark(btn_zt->GetNode()) || !childMark(btn_zt->GetNode(), "Image2"))
    reportTemplate("btn_zt needs the child marks Image and Image2");
}

void GK1023::setUp() {
  childMark(btn_zt->GetNode())->SetActive(false);
  childMark(btn_zt->GetNode(), "Image2")->SetActive(false);
  img_haozi->SetActive(false);
}

void GK1023::onDrop(Node* tran) {
  if (tran != btn_gt) return;
  const Vector2 p = At(tran);
  const Vector2 hole = At(btn_zt->GetNode());
  // The box reaches higher than it goes deep: with the hole at y 0, y must be between -70 and 120,
  // and x less than 150 to either side.
  if (!(hole.y - 70 < p.y && p.y < hole.y + 120 && std::fabs(p.x - hole.x) < 150)) return;
  // Setting the flag now blocks further drops during the 0.3 second run. The callback must clear
  // it again, because win() does nothing while it is true.
  solved = true;  // the mouse is on its way; the notice follows on arrival
  btn_gt->SetActive(false);
  childMark(btn_zt->GetNode())->SetActive(true);
  if (auto* img = btn_zt->GetNode()->GetComponent<Image>()) img->SetSprite("gk/zt");
  if (auto* img = btn_mao->GetNode()->GetComponent<Image>()) img->SetSprite("gk/mao");
  childMark(btn_zt->GetNode(), "Image2")->SetActive(true);
  img_haozi->SetActive(true);
  Tweens::AnchorPos(img_haozi, {-18, 8}, 0.3f).OwnedBy(this).OnComplete([this] {
    solved = false;
    win();
  });
}

// --- 1024 ---
void GK1024::checkTemplate() {
  if (!childMark(btn_qq) || !childMark(btn_qq, "Image2"))
    reportTemplate("btn_qq needs the child marks Image and Image2");
  if (!childMark(img_boy->GetNode())) reportTemplate("img_boy has no child mark");
}

void GK1024::setUp() {
  childMark(btn_qq)->SetActive(false);
  childMark(btn_qq, "Image2")->SetActive(false);
  img_xin->SetActive(false);
}

void GK1024::onDrop(Node* tran) {
  if (tran != btn_zs) return;
  const Vector2 p = At(tran);
  const Vector2 ring = At(btn_qq);
  // Only the space above the ring's centre counts, up to 120 units, and less than 50 to either
  // side.
  if (!(ring.y < p.y && p.y < ring.y + 120 && std::fabs(p.x - ring.x) < 50)) return;
  childMark(btn_qq)->SetActive(true);
  img_xin->SetActive(true);
  childMark(img_boy->GetNode())->SetActive(false);
  img_boy->SetSprite("gk/kx1");
  img_girl->SetSprite("gk/kx2");
  childMark(btn_qq, "Image2")->SetActive(true);
  // The small scale is set before the tween, so the picture grows from a tenth to full size; win()
  // doesn't wait for it.
  img_xin->SetLocalScale(0.1f);
  Tweens::Scale(img_xin, 1.f, kGrowSeconds);
  btn_zs->SetActive(false);
  win();
}

// --- 1034, 1036, 1042, 1047 ---
void GK1034::onDrop(Node* tran) {
  if (At(tran).y < At(img_cat).y - 120) win();
}

void GK1036_bu::onDrop(Node* tran) {
  if (tran == img_gold && within(tran, img_wan, 55, 45)) win();
}

void GK1042::onDrop(Node* tran) {
  if (tran != img_dan1->GetNode()) return;
  const Vector2 p = At(tran);
  const Vector2 pan = At(img_gz);
  // Either direction is enough: more than 130 + 190 = 320 units left of the pan, or more than 60 +
  // 120 = 180 above it.
  if (p.x + 130 < pan.x - 190 || p.y - 60 > pan.y + 120) {
    img_dan1->SetSprite("gk/dan2");
    win();
  }
}

void GK1047::onDrop(Node* tran) {
  const Vector2 p = At(tran);
  if (-35 < p.y && p.y < 46 && p.x > 250) win();
}

// --- 1049 ---
void GK1049::setUp() { img_bozi->SetActive(false); }

// The win comes from the first move, not from a drop. The node is set to a fixed place instead of
// following the pointer, and solved then stops later moves.
void GK1049::moveDragYun(Node* tran) {
  if (solved || !tran) return;
  img_bozi->SetActive(true);
  tran->SetAnchoredPosition({19, 0});
  win();
}

// --- 1074 ---
void GK1074::setUp() {
  covered_ = true;
  btn_an->onClick.AddListener(this, [this] {
    // The press reads the state left by the last drop, so the hat has to be released off its spot
    // before the button wins.
    if (!covered_) win();
  });
}

void GK1074::onDrop(Node* tran) {
  const Vector2 p = At(tran);
  // Computed again on every drop, so putting the hat back covers the button again. A drop at (60,
  // 230) is within 10 units of (56, 237) on both axes and snaps there.
  covered_ = 227 < p.y && p.y < 247 && 46 < p.x && p.x < 66;
  if (covered_) tran->SetAnchoredPosition({56, 237});
}

// --- 1075 ---
void GK1075_bu::onDrop(Node* tran) {
  if (tran == img_ji && within(tran, img_mu, kMotherBox, kMotherBox)) win();
}
