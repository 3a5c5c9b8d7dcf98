#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Text;
class CanvasGroup;

// A short text prompt that unfolds, stays 1.3 s and folds away. Each prompt object keeps the
// height slot it was created with (50 units per slot), so prompts that overlap in time stack.
class Prompt : public Behaviour {
 public:
  static constexpr float kSlotHeight = 50;
  static constexpr float kOpenSeconds = 0.2f;
  static constexpr float kStaySeconds = 1.3f;
  static constexpr float kCloseSeconds = 0.1f;

  Text* txt = nullptr;
  bool isUse = false;
  int cengIndex = 0;

  void show(const std::string& str);

 protected:
  void Awake() override;

 private:
  CanvasGroup* group_ = nullptr;
};
