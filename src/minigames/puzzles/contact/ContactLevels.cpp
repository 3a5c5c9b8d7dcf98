/*
 * Runs four puzzles that are decided by where a figure is dragged and what it touches. Drags,
 * contact reports and frame updates arrive separately, so each level joins them through a few
 * flags that initData resets and the handlers test first. A level sets its end state before it
 * calls tanGuo, which keeps later events from winning again. The code after checkTemplate uses the
 * nodes tested there without checking them again.
 */
#include "minigames/puzzles/contact/ContactLevels.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneTree.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/widgets/EffectTool.h"

namespace {
Vector2 At(const Node* n) { return n->AnchoredPosition(); }
// A missing node on either side counts as no touch, so the handlers can pass on the reported node
// unchecked.
bool Touches(Node* otherNode, const Node* target) {
  return otherNode && target && otherNode->IsChildOf(target);
}
}  // namespace

// --- 1021 ---
void GK1021::initData() {
  touching_ = done_ = false;
  img_dian->GetNode()->SetActive(false);
}

// Only remembers whether the robot is being touched. The decision waits for endDragYun, so
// carrying something across the robot does nothing by itself.
void GK1021::pengzhuang(Collider*, Node*, const std::string& kind, Node* otherNode) {
  if (!Touches(otherNode, img_enemy->GetNode())) return;
  if (kind == "enter") touching_ = true;
  if (kind == "exit") touching_ = false;
}

void GK1021::endDragYun(Node* tran) {
  if (done_ || tran != btn_st || !touching_) return;
  // Set before the delay, so another release while the spark shows can't start a second timer and
  // a second tanGuo.
  done_ = true;
  img_dian->GetNode()->SetActive(true);
  EffectTool::ppFade(img_dian, 0.5f);
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        Tweens::Kill(img_dian->GetNode());
        img_dian->GetNode()->SetActive(false);
        img_enemy->SetSprite("gk/dd");
        img_hai->SetSprite("gk/xx");
        tanGuo();
      },
      kSparkSeconds));
}

// --- 1032 ---
void GK1032_bu::checkTemplate() {
  if (guaiAry.empty() || guaiAry.size() > kMaxMonsters)
    reportTemplate("needs 1 to " + std::to_string(kMaxMonsters) + " monsters in guaiAry, has " +
                   std::to_string(guaiAry.size()));
  for (Node* monster : guaiAry)
    if (!monster) reportTemplate("a monster of guaiAry is empty");
  // initData and caught() use this child without a null check.
  if (!childMark(img_role)) reportTemplate("img_role has no child mark");
}

void GK1032_bu::initData() {
  chasing_ = done_ = false;
  roleStart_ = At(img_role);
  // starts_[i] is the home of guaiAry[i]. Clearing first keeps that pairing if initData runs
  // again.
  starts_.clear();
  for (Node* monster : guaiAry) starts_.push_back(At(monster));
  img_cuo->GetNode()->SetActive(false);
  childMark(img_role)->SetActive(false);
}

// After caught() the rest of the current drag is ignored, because moveDragYun needs chasing_; only
// a new drag sets it again.
void GK1032_bu::startDragFunc(Node*) {
  if (!done_) chasing_ = true;
}

void GK1032_bu::moveDragYun(Node* tran) {
  if (!chasing_ || tran != img_role) return;
  GkLevel::moveDragYun(tran);
  const Vector2 p = At(tran);
  // Clamped after the base class has moved the node: a drag to (350, -500) ends at (300, -410).
  tran->SetAnchoredPosition({std::clamp(p.x, -300.f, 300.f), std::clamp(p.y, -410.f, 410.f)});
}

void GK1032_bu::Update(float) {
  if (!chasing_) return;
  const Vector2 role = At(img_role);
  for (Node* monster : guaiAry) {
    const Vector2 m = At(monster);
    // The angle turns the step into one of fixed length whatever the distance. With the monster at
    // (0, 0) and the figure at (30, 40), the monster moves to (0.6, 0.8).
    const float angle = std::atan2(role.y - m.y, role.x - m.x);
    monster->SetAnchoredPosition(
        {m.x + kStepUnits * std::cos(angle), m.y + kStepUnits * std::sin(angle)});
    const Vector3 s = monster->LocalScale();
    // The sign of x mirrors the monster, negative when the figure is to its right. Taking fabs
    // first drops the sign left by the previous frame and keeps the size.
    monster->SetLocalScale({role.x > m.x ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
    if (within(img_role, monster, 60, 95)) {
      caught();
      // Stops at the first catch, so a second monster in reach can't start another reset in the
      // same frame.
      return;
    }
  }
}

// Clearing chasing_ halts the monsters and the drag together while the cross shows. Half a second
// later everyone is back at the stored positions, and the chase waits for a new drag.
void GK1032_bu::caught() {
  chasing_ = false;
  img_cuo->SetSprite("img/qt/cha");
  img_cuo->GetNode()->SetActive(true);
  childMark(img_role)->SetActive(true);
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        childMark(img_role)->SetActive(false);
        img_cuo->GetNode()->SetActive(false);
        img_role->SetAnchoredPosition(roleStart_);
        for (size_t i = 0; i < guaiAry.size(); ++i) guaiAry[i]->SetAnchoredPosition(starts_[i]);
      },
      0.5f));
}

void GK1032_bu::endDragFunc(Node*) {
  // Letting go away from the car leaves chasing_ set, so the monsters keep closing in on the
  // resting figure.
  if (!chasing_ || !within(img_role, img_che, 100, 60)) return;
  chasing_ = false;
  done_ = true;
  img_cuo->SetSprite("img/qt/gou");
  img_cuo->GetNode()->SetActive(true);
  childMark(img_role)->SetActive(true);
  tanGuo();
}

// --- 1055 ---
void GK1055::checkTemplate() {
  // The win test in pengzhuang indexes pieces 0 to 3 directly.
  if (animAry.size() != kPieces)
    reportTemplate("needs " + std::to_string(kPieces) + " pieces in animAry, has " +
                   std::to_string(animAry.size()));
  for (Node* piece : animAry)
    if (!piece) reportTemplate("a piece of animAry is empty");
}

void GK1055::initData() {
  dragging_ = done_ = false;
  starts_.clear();
  for (Node* piece : animAry) starts_.push_back(At(piece));
  img_cuo->GetNode()->SetActive(false);
  if (auto* reset = btn_reset->GetComponent<Button>())
    reset->onClick.AddListener(this, [this] {
      if (done_) return;
      for (size_t i = 0; i < animAry.size(); ++i) {
        animAry[i]->SetActive(true);
        animAry[i]->SetAnchoredPosition(starts_[i]);
      }
    });
}

void GK1055::startDragYun(Node* tran) {
  dragging_ = true;
  if (tran) tran->SetAsLastSibling();
}

void GK1055::endDragYun(Node*) { dragging_ = false; }

void GK1055::pengzhuang(Collider*, Node* self, const std::string& kind, Node* otherNode) {
  // Uses "stay" because the "enter" of a touch can fall within the drag, where it is ignored; the
  // overlap is still reported after the release.
  if (done_ || dragging_ || kind != "stay" || !self || !otherNode) return;
  // A piece that is already beaten must not beat another one.
  if (!self->ActiveInHierarchy() || !otherNode->ActiveInHierarchy()) return;
  // Which of two pieces beats which, by their names.
  static const std::pair<const char*, const char*> kBeats[] = {
      {"bangzi", "hu"}, {"chongzi", "bangzi"}, {"hu", "ji"}, {"ji", "chongzi"}};
  // Either piece may be the one reporting, so each pair is tested both ways. With self "ji" and
  // the other "hu", the "hu" row matches in its second test and self is hidden.
  for (const auto& [winner, loser] : kBeats) {
    if (self->Name() == winner && otherNode->Name() == loser) otherNode->SetActive(false);
    if (otherNode->Name() == winner && self->Name() == loser) self->SetActive(false);
  }
  // The order of animAry matters, since index 1 must survive. One way there: "bangzi" removes
  // "hu", "chongzi" removes "bangzi", then "ji" removes "chongzi".
  if (animAry.size() == kPieces && animAry[1]->ActiveSelf() && !animAry[0]->ActiveSelf() &&
      !animAry[2]->ActiveSelf() && !animAry[3]->ActiveSelf()) {
    done_ = true;
    showTick(img_cuo);
    tanGuo();
  }
}

// --- 1060 ---
void GK1060::checkTemplate() {
  if (!img_bing->GetComponent<PhysicsBody>()) reportTemplate("img_bing has no physics body");
}

void GK1060::initData() {
  running_ = true;
  img_cuo->GetNode()->SetActive(false);
  img_bing->GetComponent<PhysicsBody>()->SetSimulated(false);
  // Without a physics system gravity_ stays null, which is why Update tests it.
  if (PhysicsSystem* physics = PhysicsSystem::ForTree(Tree()))
    gravity_ = std::make_unique<GravityChange>(*physics, WorldDef{}.gravity);
}

void GK1060::moveDragYun(Node* tran) {
  auto* body = img_bing->GetComponent<PhysicsBody>();
  if (tran != img_bing || !running_ || body->IsSimulated()) return;
  // The base class moves both axes, so the height is saved first and put back: from y 411, a drag
  // to (50, 300) gives (50, 411).
  const float y = At(tran).y;
  GkLevel::moveDragYun(tran);
  tran->SetAnchoredPosition({At(tran).x, y});
}

void GK1060::onClickView() {
  if (!running_) return;
  img_bing->GetComponent<PhysicsBody>()->SetSimulated(true);
}

void GK1060::Update(float) {
  if (!running_) return;
  if (gravity_) gravity_->Set(WorldDef{}.gravity);  // whatever another level left behind
  const Vector2 p = At(img_bing);
  // One camera unit is 100 layout units: an orthographic size of 6.67 gives 667, the same as the
  // fallback without a tree.
  const float halfHeight = Tree() ? Tree()->GetCamera().OrthographicSize() * 100 : 667;
  if (p.x >= -400 && p.x <= 400 && std::fabs(p.y) <= halfHeight) return;
  auto* body = img_bing->GetComponent<PhysicsBody>();
  // Cleared so that the next drop doesn't begin with the speed of this fall.
  body->SetVelocity({0, 0});
  body->SetSimulated(false);
  img_bing->SetAnchoredPosition(kBiscuitStart);
  img_gou->GetNode()->SetAnchoredPosition(kDogStart);
}

void GK1060::pengzhuang(Collider*, Node*, const std::string& kind, Node* otherNode) {
  if (!running_ || kind != "enter" || !Touches(otherNode, img_gou->GetNode())) return;
  // Ends taps, drags and the return in Update at once, so nothing brings the hidden biscuit back
  // into play.
  running_ = false;
  img_bing->GetComponent<PhysicsBody>()->SetSimulated(false);
  img_bing->SetActive(false);
  showTick(img_cuo);
  img_gou->SetSprite("gk/gou2");
  tanGuo();
}
