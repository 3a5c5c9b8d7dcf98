#pragma once

#include "engine/scene/Behaviour.h"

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
};
