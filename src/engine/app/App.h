#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/FrameClock.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/input/Acceleration.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LiveInstance.h"
#include "engine/scene/SceneTree.h"
#include "engine/templates/TemplateLibrary.h"

class AudioBackend;
class PhysicsSystem;

struct AppConfig {
  int framesPerSecond = 30;
  // No pacing: frames run back to back (tests, --fast). Game time still moves 1/fps a frame.
  bool fast = false;
  Color clearColor{30, 30, 40, 255};
  // Read the device's accelerometer when SDL finds one (else the arrow keys tilt).
  bool useDeviceSensor = true;
};

// One frame, always in this order:
//   1. game time advances by 1/fps (SceneTree::BeginFrame)
//   2. pending starts: Start of every behaviour enabled since the last frame's starts, so
//      the first press on a view opened late in the last frame (or between frames) finds
//      it wired
//   3. input is polled, passed through the input gate (when one is set) and dispatched
//      (pointer events to the EventSystem, keys to the key handler and the keyboard
//      acceleration), the acceleration source updates
//   4. frame hooks run (the app layer points one at MainThreadTaskQueue::ExecuteTasks)
//   5. Start of what input and hooks enabled, then Update of the behaviours
//   6. tweens   7. delayed calls and timers   8. the physics step hook
//   9. end of frame: destroyed nodes are torn down and freed
//  10. the scene is drawn (when there is a renderer), but only when it would look different
//      from the last frame drawn (FrameDrawer); a resize or an uncovered window redraws it all
// Run() paces frames to the frame rate by sleeping until the next one is due (no busy
// wait); when it falls behind by more than a few frames it catches up by skipping the wait,
// not by running faster. While the frames ahead have nothing to do (IdleFramesAhead) it
// sleeps through them until the first that has, or until input arrives, and then counts
// them at once: game time and delayed calls move on by a fixed step per frame as ever, and
// nothing else runs in them. Fast runs step every frame in full, so they stay the same run
// after run.
class App {
 public:
  struct FrameTimes {
    double updateMs = 0;  // steps 1–9
    double renderMs = 0;  // step 10
  };

  // The renderer may be null (headless, nothing drawn).
  explicit App(AppConfig config = {}, std::unique_ptr<Renderer> renderer = nullptr);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The most recently made app still alive; its tree, event system, acceleration source
  // and templates are the "current" ones the engine's static fronts hand out.
  static App* Current() { return LiveInstance<App>::Latest(); }

  SceneTree& Tree() { return *tree_; }
  EventSystem& Events() { return *events_; }
  // The view templates of this app (TemplateLibrary::Instance() while it is current).
  TemplateLibrary& Templates() { return templates_; }
  // The physics of this app's tree, made on first call and stepped at the physics phase of
  // every frame from then on; null until then.
  PhysicsSystem& EnablePhysics(const WorldDef& def = {});
  PhysicsSystem* Physics() { return physicsSystem_.get(); }
  // The music and effect channels (null until the game gives the app one).
  void SetAudio(std::unique_ptr<AudioBackend> audio);
  AudioBackend* Audio() { return audio_.get(); }
  // Buttons hand their click sound keys here; the hook decides whether to play them (the
  // game's sound setting). Without a hook clicks are silent.
  void SetClickSoundHook(std::function<void(const std::string&)> hook) {
    clickSound_ = std::move(hook);
  }
  void PlayClickSound(const std::string& key) {
    if (clickSound_) clickSound_(key);
  }
  Renderer* GetRenderer() { return renderer_.get(); }
  const AppConfig& Config() const { return config_; }
  float FrameDt() const { return 1.f / static_cast<float>(config_.framesPerSecond); }

  void SetInputSource(std::unique_ptr<InputSource> source) { input_ = std::move(source); }
  // Not owned; null restores the steady clock.
  void SetClock(FrameClock* clock) { clock_ = clock ? clock : &steady_; }
  void AddFrameHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
  void SetPhysicsStep(std::function<void(float)> step) { physics_ = std::move(step); }
  // Key, typed-text and window events (pointer events go to the EventSystem).
  void SetKeyHandler(std::function<void(const InputEvent&)> handler) { keys_ = std::move(handler); }
  // Desktop tilt/shake from the arrow keys and space, or from dragging with the right mouse
  // button; the acceleration source unless the device has a sensor or a script sets it.
  KeyboardAcceleration& KeyboardTilt() { return keyboardTilt_; }
  // What Accelerometer::Current() reads while this app is current.
  AccelerationSource& Acceleration() { return *acceleration_; }
  // From now on the acceleration reads `g` (scripts, tests).
  void SetScriptedAcceleration(Vector3 g);

  // Queues an input event for the next frame (scripts, the test driver).
  void Post(const InputEvent& e) { posted_.push_back(e); }
  // Sees each frame's input before it is dispatched and may hold some back for a later frame
  // (a session being recorded takes one input a frame, so a replay can repeat it exactly).
  void SetInputGate(std::function<void(std::vector<InputEvent>&)> gate) { gate_ = std::move(gate); }

  void StepFrame();
  // Whole frames ahead that would do nothing but count game time: no input waiting, no
  // start, update, tween, physics or teardown to run, no delayed call or timer falling due.
  // 0 when the next frame has work. At most a few frames, so frame hooks still run a few
  // times a second.
  int IdleFramesAhead() const;
  // Paced loop until Quit() or a quit event; maxFrames < 0: no limit. Returns frames run.
  int Run(int maxFrames = -1);
  void Quit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

  const FrameTimes& LastFrameTimes() const { return times_; }
  // Frames drawn whole, drawn in part, or not drawn because nothing visible changed.
  const FrameDrawer::Stats& DrawStats() const { return drawer_.GetStats(); }
  // The next frame is drawn whole, changed or not.
  void InvalidateFrame() { drawer_.Invalidate(); }
  int64_t FramesRun() const { return frames_; }

 private:
  void Dispatch(const InputEvent& e);
  // One frame of game time in which nothing was due: delayed calls and timers count it.
  void CountIdleFrame();
  // Run()'s sleep through the idle frames ahead of the frame due at `next` (moved past
  // them), at most `limit` of them (negative: no limit). Returns the frames counted.
  int SleepWhileIdle(double& next, int limit);

  LiveInstance<App> live_{this};
  AppConfig config_;
  std::unique_ptr<Renderer> renderer_;
  TemplateLibrary templates_;
  std::unique_ptr<SceneTree> tree_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<InputSource> input_;
  SteadyFrameClock steady_;
  FrameClock* clock_ = &steady_;
  std::vector<std::function<void()>> hooks_;
  std::function<void(float)> physics_;
  std::function<void(const InputEvent&)> keys_;
  KeyboardAcceleration keyboardTilt_;
  std::unique_ptr<SensorAcceleration> sensor_;
  ScriptedAcceleration scripted_;
  AccelerationSource* acceleration_ = &keyboardTilt_;
  std::unique_ptr<PhysicsSystem> physicsSystem_;
  std::unique_ptr<AudioBackend> audio_;
  std::function<void(const std::string&)> clickSound_;
  std::vector<InputEvent> posted_;
  std::vector<InputEvent> batch_;
  std::function<void(std::vector<InputEvent>&)> gate_;
  bool quit_ = false;
  FrameDrawer drawer_;
  FrameTimes times_;
  int64_t frames_ = 0;
};
