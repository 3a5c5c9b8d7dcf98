#pragma once

#include <map>

#include "engine/input/InputEvent.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/LiveInstance.h"
#include "engine/scene/NodeRef.h"

class SceneTree;
class Component;

// Turns pointer input into handler calls on components.
//
// Hit test: the interface first, topmost layer first (last drawn wins): a node is hit when
// it carries an enabled Graphic with raycastTarget whose rectangle holds the point, inside
// every RectMask above it, under no CanvasGroup that stops raycasts. Without an interface
// hit, world HitAreas are tried. Then, per pointer:
//   down   OnPointerDown on the first handler from the hit node upwards;
//   move   past dragThreshold pixels from the press (if a drag handler was found at the
//          press): OnBeginDrag, and OnPointerUp to the press handler if it is another node
//          (that press can no longer click); every later move: OnDrag; enter/exit as the
//          pointer crosses targets;
//   up     OnPointerUp on the press handler; OnPointerClick when no drag began and the
//          click handler under the release is the one under the press; OnEndDrag.
class EventSystem {
 public:
  explicit EventSystem(SceneTree& tree);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The most recently created one still alive (the running app's).
  static EventSystem* Current();

  // Pointer and wheel events; others are ignored here.
  void Handle(const InputEvent& e);

  struct Hit {
    Node* node = nullptr;
    bool isInterface = false;
  };
  Hit Raycast(Vector2 screen) const;
  Hit RaycastInterface(Vector2 screen) const;
  Hit RaycastWorld(Vector2 screen) const;

  // True when the pointer (by id; -1: the last one that moved) is over an interface element
  // that takes hits.
  bool IsPointerOverInterface(int pointerId = -1) const;
  int TouchCount() const;
  bool IsPointerDown(int pointerId = 0) const;
  Vector2 PointerPosition(int pointerId = -1) const;
  // Releases every pressed pointer where it is (app sent to the background).
  void CancelAll();

  // The latest press handled: its pointer, the node it landed on (empty: none) and its number
  // (counts every press from 1), so a driver can tell that its press reached its target.
  struct Press {
    int pointerId = 0;
    NodeRef node;
    int64_t serial = 0;
  };
  const Press& LastPress() const { return lastPress_; }

  // Distance in screen pixels a pressed pointer must travel before a drag begins.
  float dragThreshold = 10;

 private:
  struct PointerState {
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vector2 position;
    Vector2 pressPosition;
    double pressTime = 0;
    NodeRef pressHandler;
    NodeRef clickHandler;
    NodeRef dragHandler;
    NodeRef pressNode;
    NodeRef hoverNode;
    NodeRef enterHandler;
    Hit hit;
  };
  PointerEvent MakeEvent(const PointerState& s, int id, Vector2 delta) const;
  void Down(int id, Vector2 pos);
  void Move(int id, Vector2 pos);
  void Up(int id, Vector2 pos);
  void Wheel(Vector2 pos, float steps);
  void UpdateHover(PointerState& s, int id);

  SceneTree& tree_;
  std::map<int, PointerState> pointers_;
  int lastPointer_ = 0;
  LiveInstance<EventSystem> live_{this};
  int64_t timeMs_ = 0;  // time stamp of the input being handled
  Press lastPress_;
};
