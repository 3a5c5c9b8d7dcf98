/*
 * Turns movement into one reading a frame and a yes or no on shaking. Start picks the source and
 * clears old readings, Update measures the change since the last frame, and Stop ends the host's
 * feed.
 */
#include "minigames/puzzles/motion/MotionInput.h"

#include "core/state/GameManager.h"
#include "engine/input/Acceleration.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "services/host/MiniGameHost.h"

namespace {
bool OnMiniGameHost() {
  return GameManager::platformType == "WXMini" || GameManager::platformType == "Douyin";
}
}  // namespace

MotionInput::MotionInput() : reading_(std::make_shared<Vector3>()) {}

MotionInput::~MotionInput() { Stop(); }

void MotionInput::Start(Node* level) {
  *reading_ = {};
  previous_ = {};
  if (OnMiniGameHost()) {
    // A host callback that comes after this object is gone finds nothing to lock and writes
    // nowhere.
    std::weak_ptr<Vector3> into = reading_;
    fromHost_ = MiniGameHost::Instance().startAccelerometer([into](const Vec3& v) {
      if (auto reading = into.lock())
        *reading = {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
    });
  }
  if (level && !Accelerometer::FromDeviceSensor() && !level->Find("txt_motion_hint")) {
    Node* hint = level->CreateChild("txt_motion_hint", Node::Kind::Interface);
    hint->SetAnchoredPosition({0, -430});
    hint->SetSize({660, 64});  // two lines at 22 px
    auto* text = hint->AddComponent<Text>();
    text->fontSize = 22;
    text->color = Color{120, 110, 100, 255};
    text->raycastTarget = false;
    text->SetText(kHint);
  }
}

void MotionInput::Stop() {
  if (fromHost_) MiniGameHost::Instance().stopAccelerometer();
  fromHost_ = false;
}

void MotionInput::Update() {
  if (!fromHost_) *reading_ = Accelerometer::Current();
  const Vector3 v = *reading_;
  // The sum is signed: going from (0, 0, 1) to (1, 1, 1.5) gives 2.5, a shake, while the way back
  // gives -2.5 and does not count.
  const float d = (v.x - previous_.x) + (v.y - previous_.y) + (v.z - previous_.z);
  previous_ = v;
  shaken_ = d > kDistance;
}
