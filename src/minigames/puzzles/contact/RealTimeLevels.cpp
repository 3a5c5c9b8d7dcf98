/*
 * Plays puzzles in which timing decides. Tweens carry the long movements, and their completion
 * callbacks win the level, turn a walker round or return a cow to its pool; meanwhile Update
 * watches a timer, a position or the pointer and may cut a tween short. Flags shared by the click
 * handlers, Update and the callbacks keep one attempt from overlapping the next. Where an attempt
 * can fail, a delayed callback restores the start so that it can be tried again.
 */
#include "minigames/puzzles/contact/RealTimeLevels.h"

#include <cmath>

#include "core/random/RandomSource.h"
#include "engine/input/EventSystem.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/contact/Niu.h"

namespace {
Vector2 At(const Node* n) { return n->AnchoredPosition(); }
// Without an event system this reports no touch, so the walker can't be caught.
int TouchCount() {
  EventSystem* events = EventSystem::Current();
  return events ? events->TouchCount() : 0;
}
}  // namespace

// --- 1011 ---
void GK1011::checkTemplate() {
  if (!childMark(txt_num->GetNode())) reportTemplate("txt_num has no child mark");
}

void GK1011::initData() {
  num = kTarget;
  timer_ = 0;
  running_ = true;
  childMark(txt_num->GetNode())->SetActive(false);
  showCount();
}

void GK1011::showCount() { txt_num->SetText("接住" + std::to_string(num) + "个掉下来的牛!"); }

void GK1011::Update(float dt) {
  timer_ += dt;
  if (timer_ < kLaunchSeconds || !running_) return;
  // Set to 0 instead of being reduced by the interval, so a long frame launches one pair and
  // doesn't catch up with several.
  timer_ = 0;
  launch();
  launch();
}

// Reuses a free cow and instantiates one only when none is left. With two launches a second and a
// five-second flight, the pool settles at about ten if nobody catches any.
void GK1011::launch() {
  Niu* cow = nullptr;
  for (Niu* pooled : niuAry)
    if (pooled && !pooled->shiyong) cow = pooled;
  if (!cow) {
    Node* made = TemplateLibrary::Instance().Instantiate(kCowKey, ctn);
    cow = made ? made->GetComponent<Niu>() : nullptr;
    if (!cow) return;
    niuAry.push_back(cow);
    // Hooked only when the cow is made; doing it on each reuse would pile up listeners on the same
    // button.
    if (auto* tap = made->GetComponent<Button>())
      tap->onClick.AddListener(this, [this, cow] { onCow(cow); });
  }
  // Marked at once, so the second launch() of the pair picks a different cow.
  cow->shiyong = 1;
  RandomSource& random = Random::Get();
  const auto a = random.Range(0, 100);
  const auto r = static_cast<float>(random.Uniform(-1.2, 1.2));
  Node* node = cow->GetNode();
  cow->fang = a <= 50 ? 1 : -1;
  // x lies within 240 of the centre: r = -0.5 gives -100. The start height is the other
  // direction's end height.
  node->SetAnchoredPosition({r * 200, cow->fang > 0 ? 505.f : -573.f});
  node->SetActive(true);
  Tweens::AnchorPosY(node, cow->fang > 0 ? -573.f : 505.f, kMoveSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([cow] {
        cow->shiyong = 0;
        cow->GetNode()->SetActive(false);
      });
}

void GK1011::onCow(Niu* cow) {
  // A cow that is already back in the pool must not count twice.
  if (!running_ || !cow->shiyong) return;
  cow->shiyong = 0;
  Tweens::Kill(cow->GetNode());
  cow->GetNode()->SetActive(false);
  // fang carries the sign: from 5, a falling cow (1) leaves 4 and a rising one (-1) makes it 6.
  num -= cow->fang;
  showCount();
  if (num != 0) return;
  running_ = false;
  // Stops the remaining cows where they are; taps on them are refused through running_.
  for (Niu* pooled : niuAry) Tweens::Kill(pooled->GetNode());
  childMark(txt_num->GetNode())->SetActive(true);
  tanGuo();
}

// --- 1031 ---
void GK1031::initData() {
  holding_ = running_ = checking_ = false;
  img_cuo->SetAlpha(0);
  btn_che->GetNode()->SetAnchoredPosition(kStart);
  btn_che->onClick.AddListener(this, [this] {
    // running_ covers the whole attempt, including the return after a failure, so a click can't
    // start a second drive. checking_ covers only the time in which letting go is fatal.
    if (running_) return;
    running_ = checking_ = true;
    drive_ = Tweens::AnchorPosX(btn_che->GetNode(), 235, 3)
                 .SetEase(Ease::Linear)
                 .OwnedBy(this)
                 .OnComplete([this] {
                   running_ = checking_ = false;
                   img_cuo->SetSprite("img/qt/gou");
                   img_cuo->SetAlpha(1);
                   tanGuo();
                 });
  });
}

void GK1031::onDown() { holding_ = true; }
void GK1031::onUp() { holding_ = false; }

void GK1031::Update(float) {
  if (!checking_) return;
  const float x = At(btn_che->GetNode()).x;
  // The drive covers 470 units in 3 s, so the car is on the bridge from about 0.7 s to 2.3 s. The
  // button must be held for that stretch only.
  if (x >= -130 && x <= 130 && !holding_) fail();
}

void GK1031::fail() {
  // Cleared first, or Update would fail the same attempt again on the next frame.
  checking_ = false;
  Tweens::Rotate(img_q1, -15, 0.5f);
  Tweens::Rotate(img_q2, 10, 0.5f);
  // The drive has to end before the fall starts, since both tweens move the car.
  drive_.Kill();
  Tweens::AnchorPos(btn_che->GetNode(), {-4, 63}, 0.5f);
  img_cuo->SetSprite("gk/cha");
  img_cuo->SetAlpha(1);
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        img_cuo->SetAlpha(0);
        Tweens::Kill(btn_che->GetNode());
        btn_che->GetNode()->SetAnchoredPosition(kStart);
        Tweens::Rotate(img_q1, 0, 0.1f);
        Tweens::Rotate(img_q2, 0, 0.1f);
        running_ = false;
      },
      1.f));
}

// --- 1037 ---
Text* GK1037::clockText() const {
  Node* text = btn_time->GetNode()->Find("Text");
  return text ? text->GetComponent<Text>() : nullptr;
}

void GK1037::checkTemplate() {
  // showTime and reset use the text without a null check.
  if (!clockText()) reportTemplate("btn_time has no text \"Text\"");
}

// The fixed "00:0" leaves room for one digit: 3 shows as "00:03", so kSeconds must stay below 10.
void GK1037::showTime() { clockText()->SetText("00:0" + std::to_string(mtime)); }

void GK1037::initData() {
  reset();
  btn_time->onClick.AddListener(this, [this] {
    if (stopped_) return;
    stopped_ = true;
    clockText()->GetNode()->SetActive(false);
    if (auto* img = btn_time->GetNode()->GetComponent<Image>()) img->SetSprite("gk/time2");
  });
  img_che->onClick.AddListener(this, [this] {
    if (started_) return;
    started_ = true;
    drive_ = Tweens::AnchorPosX(img_che->GetNode(), 277, 5)
                 .SetEase(Ease::Linear)
                 .OwnedBy(this)
                 .OnComplete([this] {
                   started_ = false;
                   showTick(img_cuo);
                   tanGuo();
                 });
  });
}

// Serves both the first start and the retry after a timeout. Clearing started_ is what lets the
// car be clicked again.
void GK1037::reset() {
  mtime = kSeconds;
  stopped_ = started_ = false;
  timer_ = 0;
  if (auto* img = btn_time->GetNode()->GetComponent<Image>()) img->SetSprite("gk/time1");
  clockText()->GetNode()->SetActive(true);
  showTime();
  img_cuo->GetNode()->SetActive(false);
  img_che->GetNode()->SetAnchoredPosition(kCarStart);
}

void GK1037::Update(float dt) {
  if (!started_) return;
  timer_ += dt;
  if (timer_ < 1) return;
  // Keeps the remainder, so the seconds don't drift: 1.02 carries 0.02 into the next one.
  timer_ -= 1;
  if (stopped_ || mtime <= 0) return;
  --mtime;
  showTime();
  // At zero the car has driven 3 of its 5 seconds, to about x = 55. Until reset() runs, started_
  // stays true and blocks a new drive, and mtime at 0 keeps this branch from repeating.
  if (mtime > 0) return;
  drive_.Kill();
  img_cuo->SetSprite("gk/cha");
  img_cuo->GetNode()->SetActive(true);
  img_cuo->SetAlpha(1);
  StartCoroutine(TimerDelay::DelayToInvoke([this] { reset(); }, 1.f));
}

// --- 1052 / 1053 ---
void GK1052::initData() {
  running_ = true;
  tran_role2->SetActive(false);
  img_cuo->GetNode()->SetActive(false);
  walk(1);
}

// Each leg starts the opposite one when it ends, measured from where the walker then stands.
// direction is both the sign of the movement and the mirroring: from x = -450, 1 leads to 450 and
// -1 leads back.
void GK1052::walk(float direction) {
  tran_role->SetLocalScale({direction, 1, 1});
  Tweens::AnchorPosX(tran_role, At(tran_role).x + direction * kWalk, kWalkSeconds)
      .SetEase(Ease::Linear)
      .OwnedBy(this)
      .OnComplete([this, direction] { walk(-direction); });
}

void GK1052::Update(float) {
  if (!running_ || TouchCount() != 1) return;
  // pos is moved to the pointer so that within() can compare two nodes; its depth is kept.
  pos->SetWorldPosition({pointerWorld().x, pointerWorld().y, pos->WorldPosition().z});
  if (!within(pos, tran_role, kCatch, kCatch)) return;
  running_ = false;
  // Without this the walker would go on after being caught.
  Tweens::Kill(tran_role);
  tran_role2->SetActive(true);
  if (auto* image = tran_role->GetComponent<Image>()) image->SetEnabled(false);
  showTick(img_cuo);
  tanGuo();
}

// --- 1057 ---
void GK1057_bu::initData() {
  turning_ = false;
  img_cuo->GetNode()->SetActive(false);
}

void GK1057_bu::startDragYun(Node*) {
  turning_ = true;
  // Starting from the press position keeps the picture from jumping on the first Update.
  if (EventSystem* events = EventSystem::Current()) last_ = events->PointerPosition();
}

void GK1057_bu::Update(float) {
  EventSystem* events = EventSystem::Current();
  if (!turning_ || !events) return;
  const Vector2 now = events->PointerPosition();
  // One unit of vertical pointer movement turns the picture by one degree.
  tran_jia->SetLocalRotation(tran_jia->LocalRotation() + (now.y - last_.y));
  last_ = now;
}

void GK1057_bu::endDragYun(Node*) {
  if (!turning_) return;
  Update(0);  // the last movement before the release
  turning_ = false;
  float angle = std::fmod(tran_jia->LocalRotation(), 360.f);
  // fmod keeps the sign, so negative angles are shifted up: -47 becomes 313, which leaves r = 43
  // and counts as straight, being 2 degrees from a multiple of 45.
  if (angle < 0) angle += 360;
  const float r = std::fmod(angle, 45.f);
  if ((r > -5 && r < 5) || (r > 40 && r < 50)) {
    showTick(img_cuo);
    tanGuo();
  }
}

// --- 1059 ---
void GK1059::initData() {
  holding_ = false;
  running_ = true;
  left_ = kHoldSeconds;
  w2->SetActive(false);
  w3->SetActive(false);
  img_cuo->GetNode()->SetActive(false);
}

void GK1059::startDragYun(Node*) {
  // Each press starts the full time again; letting go after 2.9 s saves nothing.
  left_ = kHoldSeconds;
  holding_ = true;
}

void GK1059::endDragYun(Node*) { holding_ = false; }

void GK1059::Update(float dt) {
  if (!running_ || !holding_) return;
  left_ -= dt;
  if (left_ > 0) return;
  // Cleared before the flight so that it starts only once. The win itself waits until w3 arrives.
  running_ = false;
  w1->SetActive(false);
  w2->SetActive(true);
  w3->SetActive(true);
  Tweens::AnchorPosY(w3, kFlyY, 2).OwnedBy(this).OnComplete([this] {
    showTick(img_cuo);
    tanGuo();
  });
}
