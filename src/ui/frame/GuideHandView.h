#pragma once

#include "core/tools/GuideHand.h"
#include "engine/scene/Behaviour.h"

// The tutorial hand as a view: on a world node (positions in world units) or on an interface
// node (anchored positions). Showing places, turns and scales it and starts its bobbing.
class GuideHandView : public Behaviour, public GuideHand {
 public:
  void Show(const GuidePose& pose) override;
  void Stop() override;
  void Hide() override;
  bool IsVisible() const override;

  // Where to show this hand (a position for GuidePose) so that, turned by `rotation`, its
  // fingertip rests on the middle of `target`'s near edge: the hand sits beside the target,
  // on the side opposite to where the finger points.
  Vector3 SpotPointingAt(const Node* target, float rotation) const;
};
