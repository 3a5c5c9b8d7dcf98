/*
 * Aims the tutorial's screen hand at a node: both public calls share one template that finds the
 * hand's spot for the step's rotation, then passes it to showYindao or placeYindao.
 */
#include "game/GuideStep.h"

#include "core/tools/DataTool.h"
#include "ui/frame/GuideHandView.h"

namespace {
template <typename Show>
void pointAt(int step, const Node* target, Show show) {
  auto* hand = dynamic_cast<GuideHandView*>(DataTool::hands().shouImg);
  if (!target || !hand) return;
  const Vector3 p = hand->SpotPointingAt(target, DataTool::yindaoRotation(step));
  show(step, p.x, p.y, 0.f);
}
}  // namespace

void showGuideStepAt(int step, const Node* target) { pointAt(step, target, DataTool::showYindao); }

void repointGuideStepAt(int step, const Node* target) {
  pointAt(step, target, DataTool::placeYindao);
}
