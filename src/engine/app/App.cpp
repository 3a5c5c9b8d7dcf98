#include "engine/app/App.h"

#include <spdlog/spdlog.h>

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
  if (config_.framesPerSecond <= 0) config_.framesPerSecond = 30;
  tree_ = std::make_unique<SceneTree>();
  events_ = std::make_unique<EventSystem>(*tree_);
  if (renderer_) tree_->GetCamera().Fit(renderer_->TargetWidth(), renderer_->TargetHeight());
  if (config_.useDeviceSensor) sensor_ = SensorAcceleration::Open();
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
    double now = clock_->Now();
    if (now < next) {
      clock_->SleepFor(next - now);
    } else if (now - next > 4 * step) {
      next = now;  // far behind (a stall): start counting again from here
    }
  }
  return run;
}
