/*
 * Runs levels that react to the first shake only. Each frame Update refreshes motion_, and the
 * first shake sets shaken_ and triggers the level's reaction. Some levels win at once, while
 * others let the shake unlock a tap, a fall or an answer. GK1077 keeps its own copy of this logic
 * because it derives from CarouselLevel.
 */
#include "minigames/puzzles/motion/ShakeLevels.h"

#include "engine/physics/GravityChange.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "minigames/puzzles/answer/AnswerLabels.h"

void ShakeLevel::initData() {
  shaken_ = false;
  img_cuo->GetNode()->SetActive(false);
  motion_.Start(GetNode());
}

void ShakeLevel::Update(float) {
  motion_.Update();
  if (shaken_ || !motion_.Shaken()) return;
  shaken_ = true;
  onShake();
}

void ShakeLevel::win() {
  showTick(img_cuo, "gk/gou");
  tanGuo();
}

void GK1025::onShake() {
  img_s1->SetSprite("gk/s6");
  img_s2->SetSprite("gk/s6");
  win();
}

void GK1033::initData() {
  ShakeLevel::initData();
  img_qs2->SetActive(false);
}

void GK1033::onShake() {
  img_qs1->SetActive(false);
  img_qs2->SetActive(true);
  showTick(img_cuo, "gk/gou");
  // The success notice waits for the one-second flight, so the reward steps do not begin while the
  // pigeon is still on its way.
  Tweens::AnchorPosY(img_gz, kFlyY, 1).OwnedBy(this).OnComplete([this] { tanGuo(); });
}

void GK1044::initData() {
  ShakeLevel::initData();
  if (auto* tap = img_hz->GetNode()->GetComponent<Button>())
    tap->onClick.AddListener(this, [this] {
      // A tap before the shake does nothing, and once img_cuo is showing, further taps cannot win
      // again.
      if (shaken_ && !img_cuo->GetNode()->ActiveSelf()) win();
    });
}

void GK1044::onShake() { img_hz->SetSprite("gk/mao_yun"); }

void GK1046::initData() {
  ShakeLevel::initData();
  img_gui1->SetActive(true);
  img_gui2->SetActive(false);
}

void GK1046::onShake() {
  img_gui1->SetActive(false);
  img_gui2->SetActive(true);
  win();
}

void GK1050::initData() {
  ShakeLevel::initData();
  btn_fz->onClick.AddListener(this, [this] {
    if (shaken_ && !img_cuo->GetNode()->ActiveSelf()) win();
  });
}

void GK1050::onShake() { img_fz->SetSprite("gk/pohuai"); }

void GK1065::checkTemplate() {
  // initData and onShake use the body without a null test, so its absence has to be reported here.
  if (!img_ping->GetComponent<PhysicsBody>()) reportTemplate("img_ping has no physics body");
}

void GK1065::initData() {
  ShakeLevel::initData();
  img_deng->SetActive(false);
  if (PhysicsSystem* physics = PhysicsSystem::ForTree(Tree()))
    gravity_ = std::make_unique<GravityChange>(*physics, WorldDef{}.gravity);
  // The vase stays where the template puts it until the shake turns its simulation on.
  img_ping->GetComponent<PhysicsBody>()->SetSimulated(false);
}

void GK1065::onShake() { img_ping->GetComponent<PhysicsBody>()->SetSimulated(true); }

void GK1065::pengzhang(Collider*, Node*, const std::string& kind, Node* otherNode) {
  // Contacts with anything outside img_role are ignored, so the vase may touch other things on its
  // way down.
  if (kind != "enter" || !otherNode || !otherNode->IsChildOf(img_role->GetNode())) return;
  if (img_cuo->GetNode()->ActiveSelf()) return;
  img_role->SetSprite("gk/yun");
  img_ping->GetComponent<PhysicsBody>()->SetSimulated(false);
  img_deng->SetActive(true);
  win();
}

GK1077::GK1077() : CarouselLevel(DigitLabels(), 0) {}

void GK1077::initData() {
  CarouselLevel::initData();
  shaken_ = false;
  motion_.Start(GetNode());
}

void GK1077::Update(float) {
  motion_.Update();
  if (shaken_ || !motion_.Shaken()) return;
  // The shake alone does not solve this level; it only lets isRight accept the answer.
  shaken_ = true;
  img_pic->SetSprite("gk/dansui");
}
