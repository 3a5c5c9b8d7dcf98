/*
 * Runs levels that depend on how the phone is held. Update passes the latest reading to the
 * level's step until win clears running_; motion_ is still refreshed after that, but no step
 * follows. Each step keeps its own progress between frames and calls win when its goal is met.
 */
#include "minigames/puzzles/motion/TiltLevels.h"

#include <cmath>
#include <numbers>

#include "engine/physics/GravityChange.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"

void TiltLevel::initData() {
  running_ = true;
  img_cuo->GetNode()->SetActive(false);
  motion_.Start(GetNode());
}

void TiltLevel::Update(float dt) {
  motion_.Update();
  if (running_) step(dt, motion_.Reading());
}

void TiltLevel::win() {
  running_ = false;
  showTick(img_cuo, "gk/gou");
  tanGuo();
}

void GK1041::initData() {
  TiltLevel::initData();
  scale_ = 1;
  tran_yan->SetLocalScale({1, 1, 1});
}

void GK1041::step(float, Vector3 reading) {
  if (reading.y < kUpsideDown) return;
  // Progress counts frames, not seconds, and is kept when the phone is turned back. The last step
  // can take the scale just below 0, but the node is hidden in the same call.
  scale_ -= kStep;
  tran_yan->SetLocalScale({1, scale_, 1});
  if (scale_ > 0) return;
  tran_yan->SetActive(false);
  img_role->SetSprite("gk/kx");
  win();
}

void GK1051::initData() {
  TiltLevel::initData();
  gathered_ = 0;
}

void GK1051::step(float dt, Vector3 reading) {
  gathered_ += dt;
  if (gathered_ < kSampleSeconds) return;
  // The overshoot is dropped: at 0.15 s a frame, samples come every 0.3 s.
  gathered_ = 0;
  if (std::abs(reading.x) <= kFlat && std::abs(reading.y) <= kFlat) {
    tran_num->SetLocalRotation(0);
  } else {
    const float degrees = std::atan2(reading.y, reading.x) * 180.f / std::numbers::pi_v<float>;
    // An upright reading (0, -1) gives -90 + 90 = 0, arrow up; upside down, (0, 1) gives 90 + 90 =
    // 180.
    tran_num->SetLocalRotation(degrees + 90);
  }
  if (reading.y >= kUpsideDown) win();
}

void GK1061::checkTemplate() {
  if (qiuAry.empty()) reportTemplate("has no balls in qiuAry");
  for (PhysicsBody* ball : qiuAry)
    if (!ball) reportTemplate("a ball of qiuAry has no physics body");
}

void GK1061::initData() {
  TiltLevel::initData();
  out_.assign(qiuAry.size(), false);
  left_ = static_cast<int>(qiuAry.size());
  // Starting from the current gravity changes nothing until the first step sets the phone's.
  if (PhysicsSystem* physics = PhysicsSystem::ForTree(Tree()))
    gravity_ = std::make_unique<GravityChange>(*physics, physics->World().Gravity());
}

void GK1061::OnDestroy() {
  TiltLevel::OnDestroy();
  gravity_.reset();  // the world's gravity as it was before the level
}

void GK1061::step(float, Vector3 reading) {
  if (gravity_) gravity_->Set({reading.x * kGravityPerG, reading.y * kGravityPerG});
  const float halfHeight = Tree() ? Tree()->GetCamera().OrthographicSize() * 100 : 667;
  for (size_t i = 0; i < qiuAry.size(); ++i) {
    if (out_[i]) continue;
    Node* ball = qiuAry[i]->GetNode();
    const Vector2 p = ball->AnchoredPosition();
    // A ball exactly on the edge is still in view: x = 400 stays, x = 401 is out.
    if (p.x >= -kViewHalfWidth && p.x <= kViewHalfWidth && p.y <= halfHeight && p.y >= -halfHeight)
      continue;
    // The flag keeps a ball that remains outside from being counted again next frame.
    out_[i] = true;
    qiuAry[i]->SetSimulated(false);
    if (--left_ == 0) win();
  }
}
