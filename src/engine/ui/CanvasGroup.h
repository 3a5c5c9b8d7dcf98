#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Fadable.h"

// Fades and gates a whole interface subtree: its alpha multiplies every graphic below;
// with blocksRaycasts off nothing below takes pointer hits; with interactable off buttons
// and toggles below ignore presses. Groups nest (values multiply / combine) unless
// ignoreParentGroups is set.
class CanvasGroup : public Behaviour, public Fadable {
 public:
  CanvasGroup() { SetRoles(kGroup); }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a < 0 ? 0 : a > 1 ? 1 : a; }

  // Combined values for a node from the groups on it and above it.
  static float AlphaAt(const Node* node);
  static bool InteractableAt(const Node* node);
  static bool BlocksRaycastsAt(const Node* node);
};

// Clips what its children draw to its node's rectangle (axis-aligned on screen), and hides
// them from pointer hits outside it.
class RectMask : public Behaviour {
 public:
  RectMask() { SetRoles(kClip); }
  // True when the point (world) is inside every enabled mask above `node`.
  static bool PassesMasks(const Node* node, Vector2 world);
};
