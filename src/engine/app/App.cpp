#include "engine/app/App.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "engine/audio/AudioBackend.h"
#include "engine/draw/DrawPass.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/TweenManager.h"

App::App(AppConfig config, std::unique_ptr<Renderer> renderer)
    : config_(config), renderer_(std::move(renderer)) {
  // FrameDt and Run both divide by the rate, so it must be positive.
  if (config_.framesPerSecond <= 0) config_.framesPerSecond = 30;
  tree_ = std::make_unique<SceneTree>();
  events_ = std::make_unique<EventSystem>(*tree_);
  if (renderer_) tree_->GetCamera().Fit(renderer_->TargetWidth(), renderer_->TargetHeight());
  if (config_.useDeviceSensor) sensor_ = SensorAcceleration::Open();
  // Without a sensor the source stays on the keyboard tilt, its initial value.
  if (sensor_) acceleration_ = sensor_.get();
}

App::~App() {
  // The scene goes first: its views may still let go of bodies, gravity or sounds.
  events_.reset();
  tree_.reset();
  physicsSystem_.reset();
  audio_.reset();
}

void App::SetAudio(std::unique_ptr<AudioBackend> audio) { audio_ = std::move(audio); }

// `def` counts only on the first call; later calls return the existing system unchanged. The step
// goes into the same slot that SetPhysicsStep writes, so whichever is set last runs.
PhysicsSystem& App::EnablePhysics(const WorldDef& def) {
  if (!physicsSystem_) {
    physicsSystem_ = std::make_unique<PhysicsSystem>(*tree_, def);
    physics_ = [this](float dt) { physicsSystem_->Step(dt); };
  }
  return *physicsSystem_;
}

void App::SetScriptedAcceleration(Vector3 g) {
  scripted_.Set(g);
  acceleration_ = &scripted_;
}

void App::Dispatch(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::Quit:
      quit_ = true;
      break;
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp:
      // Arrow keys and space feed the tilt and still reach the key handler.
      keyboardTilt_.OnKey(e.key, e.type == InputEvent::Type::KeyDown);
      if (keys_) keys_(e);
      break;
    case InputEvent::Type::TextInput:
      if (keys_) keys_(e);
      break;
    case InputEvent::Type::TiltDown:
    case InputEvent::Type::TiltUp:
      keyboardTilt_.OnTiltButton(e.type == InputEvent::Type::TiltDown, e.position);
      break;
    case InputEvent::Type::PointerMove:
      if (e.pointerId == 0) keyboardTilt_.OnMouseMove(e.position);
      events_->Handle(e);
      break;
    case InputEvent::Type::Expose:
      drawer_.Invalidate();
      break;
    case InputEvent::Type::Resize:
      drawer_.Invalidate();
      if (renderer_) {
        Camera& cam = tree_->GetCamera();
        // Refits only on a real size change, leaving the camera as it is when the target's size is
        // the same.
        if (cam.ScreenWidth() != renderer_->TargetWidth() ||
            cam.ScreenHeight() != renderer_->TargetHeight())
          cam.Fit(renderer_->TargetWidth(), renderer_->TargetHeight());
      }
      if (keys_) keys_(e);
      break;
    case InputEvent::Type::Foreground:
      drawer_.Invalidate();  // a platform may have dropped the window's picture meanwhile
      [[fallthrough]];
    case InputEvent::Type::Background:
      events_->Handle(e);
      if (keys_) keys_(e);
      break;
    default:
      events_->Handle(e);
      break;
  }
}

void App::StepFrame() {
  using Ms = std::chrono::duration<double, std::milli>;
  auto t0 = std::chrono::steady_clock::now();
  float dt = FrameDt();
  SceneTree& tree = *tree_;
  tree.BeginFrame(dt);
  tree.RunStarts();  // views opened since the last starts take this frame's input
  batch_.clear();
  if (input_) input_->Poll(batch_);
  batch_.insert(batch_.end(), posted_.begin(), posted_.end());
  posted_.clear();
  if (gate_) gate_(batch_);
  const auto nowMs = static_cast<int64_t>(std::llround(clock_->Now() * 1000));
  for (InputEvent& e : batch_)
    if (e.timeMs < 0) e.timeMs = nowMs;
  for (const InputEvent& e : batch_) Dispatch(e);
  acceleration_->Update(dt);
  for (auto& hook : hooks_) {
    try {
      hook();
    } catch (const std::exception& e) {
      spdlog::error("frame hook threw: {}", e.what());
    }
  }
  tree.RunStarts();
  tree.RunUpdates();
  tree.Tweens().Update(dt);
  tree.Delays().Update(dt);
  if (physics_) physics_(dt);
  tree.EndFrame();
  auto t1 = std::chrono::steady_clock::now();
  if (renderer_) drawer_.Draw(tree, *renderer_, config_.clearColor);
  auto t2 = std::chrono::steady_clock::now();
  times_.updateMs = Ms(t1 - t0).count();
  times_.renderMs = Ms(t2 - t1).count();
  ++frames_;
}

namespace {
// Longest sleep through idle frames (about a quarter second): frame hooks, such as the queue
// of work other threads hand over, still run a few times a second.
constexpr int kMaxIdleFrames = 8;
}  // namespace

int App::IdleFramesAhead() const {
  if (quit_ || !posted_.empty()) return 0;
  SceneTree& tree = *tree_;
  if (!tree.Idle() || !tree.Tweens().Idle()) return 0;
  if (physics_ && !(physicsSystem_ && physicsSystem_->Idle())) return 0;
  // A call due in d seconds fires in frame ceil(d / dt); one frame is kept in hand against
  // the rounding of counted time.
  const double frames = std::floor(tree.Delays().NextDue() / FrameDt()) - 1;
  return static_cast<int>(std::clamp(frames, 0.0, static_cast<double>(kMaxIdleFrames)));
}

void App::CountIdleFrame() {
  const float dt = FrameDt();
  tree_->BeginFrame(dt);
  tree_->Delays().Update(dt);
  tree_->EndFrame();
  ++frames_;
}

int App::SleepWhileIdle(double& next, int limit) {
  const double step = 1.0 / config_.framesPerSecond;
  int counted = 0;
  while (limit < 0 || counted < limit) {
    int idle = IdleFramesAhead();
    if (limit >= 0) idle = std::min(idle, limit - counted);
    if (idle <= 0) break;
    // Frames next … next + (idle - 1) step have nothing to do: wake for the one after them.
    const double now = clock_->Now();
    const bool input = clock_->WaitForInput(next + idle * step - now);
    // The idle frames whose time has passed are counted; the frame of now is a real one.
    const int passed =
        std::clamp(static_cast<int>(std::floor((clock_->Now() - next) / step + 1e-6)), 0, idle);
    for (int i = 0; i < passed; ++i) CountIdleFrame();
    counted += passed;
    next += passed * step;
    if (input || passed < idle) break;
  }
  return counted;
}

int App::Run(int maxFrames) {
  const double step = 1.0 / config_.framesPerSecond;
  double next = clock_->Now();
  int run = 0;
  quit_ = false;
  while (!quit_ && (maxFrames < 0 || run < maxFrames)) {
    StepFrame();
    ++run;
    if (config_.fast) continue;
    next += step;
    run += SleepWhileIdle(next, maxFrames < 0 ? -1 : maxFrames - run);
    double now = clock_->Now();
    if (now < next) {
      clock_->SleepFor(next - now);
    } else if (now - next > 4 * step) {
      next = now;  // far behind (a stall): start counting again from here
    }
  }
  return run;
}
