#include "engine/app/App.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <exception>

#include "engine/draw/DrawPass.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/TweenManager.h"

App::App(AppConfig config, std::unique_ptr<Renderer> renderer)
    : config_(config), renderer_(std::move(renderer)) {
  if (config_.framesPerSecond <= 0) config_.framesPerSecond = 30;
  tree_ = std::make_unique<SceneTree>();
  events_ = std::make_unique<EventSystem>(*tree_);
  if (renderer_) tree_->GetCamera().Fit(renderer_->TargetWidth(), renderer_->TargetHeight());
  if (!Accelerometer::Source()) {
    if (config_.useDeviceSensor) sensor_ = SensorAcceleration::Open();
    installedSource_ = sensor_ ? static_cast<AccelerationSource*>(sensor_.get()) : &keyboardTilt_;
    Accelerometer::SetSource(installedSource_);
  }
}

App::~App() {
  if (installedSource_ && Accelerometer::Source() == installedSource_)
    Accelerometer::SetSource(nullptr);
  events_.reset();
  tree_.reset();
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
    case InputEvent::Type::Resize:
      if (renderer_) {
        Camera& cam = tree_->GetCamera();
        if (cam.ScreenWidth() != renderer_->TargetWidth() ||
            cam.ScreenHeight() != renderer_->TargetHeight())
          cam.Fit(renderer_->TargetWidth(), renderer_->TargetHeight());
      }
      if (keys_) keys_(e);
      break;
    case InputEvent::Type::Background:
    case InputEvent::Type::Foreground:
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
  batch_.clear();
  if (input_) input_->Poll(batch_);
  batch_.insert(batch_.end(), posted_.begin(), posted_.end());
  posted_.clear();
  for (const InputEvent& e : batch_) Dispatch(e);
  if (AccelerationSource* a = Accelerometer::Source()) a->Update(dt);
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
  if (renderer_) DrawPass::Render(tree, *renderer_, config_.clearColor);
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
