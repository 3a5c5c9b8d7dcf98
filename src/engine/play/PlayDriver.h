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
// and the game's scripted play (--script) both play through this one class; scripted play
// uses the checked presses (TapWhenReady ...), which wait for their node and check that the
// press reached it.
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
  // What the node shows, in design space (750 × 1334, origin top left, y down): an interface
  // node's rectangle; a world node's picture (its sprite's, or the first sprite below it),
  // else its point-sized box.
  RectF DesignRectOf(const Node* node) const;
  // The text of the node's Text (or its first Text below), tags removed; empty if none.
  std::string ReadText(const std::string& path) const;
  std::string ReadTextOf(const Node* node) const;
  // Active, not faded out by canvas groups or its own colour, and at least partly on screen
  // (a dialog parked far off-screen is not visible).
  bool IsVisible(const std::string& path) const;
  bool IsVisibleNode(const Node* node) const;
  // Is the topmost target at the node's position the node or one of its children?
  bool IsHittable(const std::string& path) const;
  // The topmost target a press at the screen position would land on.
  EventSystem::Hit TopTargetAt(Vector2 screen) const;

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
  // A key pressed and released on the next frame (SDL keycode), or held `frames` frames.
  void Key(int sdlKey);
  void KeyHold(int sdlKey, int frames);
  void KeyDown(int sdlKey);
  void KeyUp(int sdlKey);
  // Press at a position, hold `seconds`, release there.
  void HoldAt(Vector2 screen, double seconds);
  // The right mouse button (the desktop's tilt and shake): pressed, released, dragged.
  void RightPressAt(Vector2 screen);
  void RightReleaseAt(Vector2 screen);
  void RightDragBetween(Vector2 from, Vector2 to, int steps = 8);
  // The app going to the background and coming back (one frame each).
  void Background();
  void Foreground();
  // Where pointer 0 was last pressed or moved to.
  Vector2 PointerPosition() const { return pressPosition_; }

  // Checked presses, as scripted play makes them: wait until the node at `path` can take a
  // press (see Actionability.h), at most StepTimeout() of game time; then act, and check that
  // the press reached the node or something inside it. False with the reason in `why` ("no
  // node at ...", "covered by Prompt/txt", "the press landed on ..."). A press the game then
  // ignores is the game's business: the step acted.
  bool TapWhenReady(const std::string& path, std::string* why);
  bool HoldWhenReady(const std::string& path, double seconds, std::string* why);
  bool DragWhenReady(const std::string& path, Vector2 by, int steps, std::string* why);
  // Presses and keeps the pointer down (released by ReleaseAt).
  bool PressWhenReady(const std::string& path, std::string* why);
  // The node once it can take a press, or null with the last reason found.
  Node* WaitPressable(const std::string& path, std::string* why);
  // Game seconds a checked press waits for its target (5 unless set).
  void SetStepTimeout(double seconds) { stepTimeout_ = seconds; }
  double StepTimeout() const { return stepTimeout_; }
  // Text typed into whatever takes text entry.
  void TypeText(const std::string& text);

  // The app's acceleration reads `g` from now on.
  void SetAcceleration(Vector3 g);

  // Draws the current frame and writes it as a PNG; false without a drawing backend.
  bool Screenshot(const std::string& file);

 private:
  void Post(const InputEvent& e) { app_->Post(e); }
  // Presses on the node (after WaitPressable) and checks the press reached it.
  bool PressChecked(Node* node, std::string* why);
  App* app_;
  double stepTimeout_ = 5;
  Vector2 pressPosition_;
  bool pressing_ = false;
};
