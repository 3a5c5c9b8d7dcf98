#pragma once

#include <functional>
#include <string>

#include "engine/app/App.h"
#include "engine/input/Acceleration.h"
#include "engine/scene/Vector.h"

class Node;

// Plays an app the way a player does: steps frames with the fixed frame time, finds nodes by
// path, presses, holds and drags them through real pointer events at their screen position,
// reads texts and visibility, sets the acceleration and draws screenshots. The tests' driver
// and the game's scripted play (--script) both play through this one class.
//
// Paths are node names from the root joined by "/" ("GameView/Canvas/Panel/btn_ok"); when no
// node has that full path, the first active node (depth first) whose path ends with it is
// used ("Panel/btn_ok"). Input is queued and handled by the next frame, so every action
// below steps at least one frame. A paced app (not `fast`) is stepped at its frame rate.
class PlayDriver {
 public:
  explicit PlayDriver(App& app);
  virtual ~PlayDriver();
  PlayDriver(const PlayDriver&) = delete;
  PlayDriver& operator=(const PlayDriver&) = delete;

  App& GetApp() { return *app_; }
  SceneTree& Tree() const { return app_->Tree(); }

  // Stops early once the app was asked to quit (a closed window).
  void StepFrames(int frames = 1);
  // At least `seconds` of game time (whole frames, at least one).
  void StepSeconds(double seconds);
  // Steps until `done` holds, at most `maxSeconds` of game time; false when it never did.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);
  // Frames of game time in `seconds` (rounded up).
  int FramesFor(double seconds) const;

  Node* Find(const std::string& path) const;
  // Screen position a press on the node uses: the centre of an interface node's rectangle,
  // a world node's hit area centre or position.
  Vector2 ScreenPosition(const std::string& path) const;
  Vector2 ScreenPositionOf(const Node* node) const;
  // The node's rectangle on the screen (pixels, y up); a world node's is a point-sized box.
  RectF ScreenRectOf(const Node* node) const;
  // The text of the node's Text (or its first Text below), tags removed; empty if none.
  std::string ReadText(const std::string& path) const;
  std::string ReadTextOf(const Node* node) const;
  // Active, not faded out by canvas groups or its own colour, and at least partly on screen
  // (a dialog parked far off-screen is not visible).
  bool IsVisible(const std::string& path) const;
  bool IsVisibleNode(const Node* node) const;
  // Is the topmost target at the node's position the node or one of its children?
  bool IsHittable(const std::string& path) const;

  // Design space (750 × 1334, origin top left, y down) to screen pixels and back.
  Vector2 DesignToScreen(Vector2 design) const;
  Vector2 DesignDeltaToScreen(Vector2 delta) const;
  Vector2 ScreenToDesign(Vector2 screen) const;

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
  // A key pressed and released (SDL keycode).
  void Key(int sdlKey);
  // Text typed into whatever takes text entry.
  void TypeText(const std::string& text);

  // The app's acceleration reads `g` from now on.
  void SetAcceleration(Vector3 g);

  // Draws the current frame and writes it as a PNG; false without a drawing backend.
  bool Screenshot(const std::string& file);

 private:
  void Post(const InputEvent& e) { app_->Post(e); }
  App* app_;
  Vector2 pressPosition_;
  bool pressing_ = false;
};
