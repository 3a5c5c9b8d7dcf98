#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Vector.h"

class Node;
class Text;

// A small status overlay on the main screen: a tap runs the action the main view gives it;
// with the debug switch on it shows the frames counted over the last second ("fps:30").
class StatusDialog : public Behaviour {
 public:
  static constexpr const char* kTemplate = "prefab/scene/game/parts/StatusDialog";

  Text* txt_fps = nullptr;
  int fps = 0;
  float fpsTime = 0;
  std::function<void()> action;
  Vector2 originalPos;

  void setOnClickFunc(std::function<void()> onClick) { action = std::move(onClick); }
  void onClickFunc();
  void show(float x, float y);
  // The overlay from its template, on `canvas`, running `onClick` when tapped.
  static StatusDialog* Attach(Node& canvas, std::function<void()> onClick);

 protected:
  void Awake() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
};
