#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Vector.h"

// Sizes its node to what the node's text needs: in height (lines wrapped at the current
// width), in width, or both. Refreshes when the text changes and every frame after.
class ContentSizeFitter : public Behaviour {
 public:
  bool fitWidth = false;
  bool fitHeight = true;

  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
  void Update(float) override { Refresh(); }
  bool WantsUpdate() const override { return true; }
  // The text, its size and the node's size are what the last refresh fitted.
  bool UpdateIdle() const override;

 private:
  std::string fittedText_;
  int fittedFontSize_ = -1;
  Vector2 fittedSize_;
};
