#pragma once

#include "core/events/BaseEventVo.h"

// How a guide hand moves while shown.
enum class GuideMotion {
  None,
  BobVertical,  // up and down by `distance`, `seconds` each way, endlessly
  BobSideways,  // left and right by `distance`, `seconds` each way, endlessly
};

// Where and how a guide hand is shown.
struct GuidePose {
  Vec3 position;       // world position (world hand) or anchored position (screen hand)
  float rotation = 0;  // degrees about the view axis
  float scale = 1;
  GuideMotion motion = GuideMotion::None;
  float distance = 0;
  float seconds = 0;
};

// The tutorial hand: one lives in the game world, one on the screen layer. The main view
// provides both when it starts.
class GuideHand {
 public:
  virtual ~GuideHand() = default;
  virtual void Show(const GuidePose& pose) = 0;
  // Stops the motion.
  virtual void Stop() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
};
