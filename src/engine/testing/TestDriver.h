#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/input/Acceleration.h"
#include "engine/scene/Vector.h"

class Node;

// Plays the game like a player would, for tests: steps frames with the fixed frame time,
// presses nodes through real pointer events at their screen position, reads texts,
// visibility and positions, sets the acceleration and takes screenshots.
//
// Paths are node names from the root joined by "/" ("GameView/Canvas/Panel/btn_ok"); when no
// node has that full path, the first active node (depth first) whose path ends with it is
// used ("Panel/btn_ok"). Input is queued and handled by the next frame, so every action
// below steps at least one frame.
class TestDriver {
 public:
  struct Options {
    int width = 750;  // target size (the design size unless a test wants another screen)
    int height = 1334;
    bool offscreen = false;  // draw into an off-screen software surface (screenshots)
    int framesPerSecond = 30;
  };

  // Runs an app of its own, headless (or off-screen).
  TestDriver();
  explicit TestDriver(Options options);
  // Drives an app made elsewhere (the game's own start-up).
  explicit TestDriver(App& app);
  ~TestDriver();

  App& GetApp() { return *app_; }
  SceneTree& Tree() { return app_->Tree(); }

  void StepFrames(int frames = 1);
  // At least `seconds` of game time (whole frames).
  void StepSeconds(double seconds);
  // Steps until `done` holds, at most `maxSeconds` of game time; false when it never did.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);

  Node* Find(const std::string& path) const;
  // Screen position a press on the node uses: the centre of an interface node's rectangle,
  // a world node's hit area centre or position.
  Vector2 ScreenPosition(const std::string& path) const;
  Vector2 ScreenPositionOf(const Node* node) const;
  Vector3 WorldPosition(const std::string& path) const;
  Vector2 AnchoredPosition(const std::string& path) const;
  // The text of the node's Text (or its first Text below), tags removed; empty if none.
  std::string ReadText(const std::string& path) const;
  // Active, not faded out by canvas groups or its own colour, and at least partly on screen
  // (a dialog parked far off-screen is not visible).
  bool IsVisible(const std::string& path) const;
  // Is the topmost target at the node's position the node or one of its children?
  bool IsHittable(const std::string& path) const;

  // Press and release on the node; true when the press landed on it (or inside it).
  bool Tap(const std::string& path);
  bool Press(const std::string& path);
  void Release();
  // Press, hold for `seconds`, release.
  bool Hold(const std::string& path, double seconds);
  // Press on the node, move by `by` screen pixels in `steps` frames, release.
  bool Drag(const std::string& path, Vector2 by, int steps = 8);
  // Pointer-level actions at screen positions.
  void TapAt(Vector2 screen);
  void PressAt(Vector2 screen, int pointerId = 0);
  void MoveTo(Vector2 screen, int pointerId = 0);
  void ReleaseAt(Vector2 screen, int pointerId = 0);
  void DragBetween(Vector2 from, Vector2 to, int steps = 8);
  void Wheel(Vector2 screen, float steps);
  void Key(int sdlKey);

  // Installs a scripted acceleration source (on first use) and sets its reading.
  void SetAcceleration(Vector3 g);

  // Draws the current frame and writes it as a PNG; false without a drawing backend.
  bool Screenshot(const std::string& file);

  // The tree as indented names (for failure messages).
  std::string DescribeTree() const;

 private:
  void Post(const InputEvent& e) { app_->Post(e); }
  std::unique_ptr<App> owned_;
  App* app_;
  ScriptedAcceleration scripted_;
  AccelerationSource* previousSource_ = nullptr;
  bool scriptedInstalled_ = false;
  Vector2 pressPosition_;
  bool pressing_ = false;
};
