/*
 * Answers what groups and masks above a node do to it. The three group queries fold their value
 * over ForGroups, which climbs from the node to the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Node.h"

namespace {
// The role test skips most nodes before the costlier casts. Disabled groups have no effect, not
// even through ignoreParentGroups.
template <class F>
void ForGroups(const Node* node, F&& f) {
  for (const Node* n = node; n; n = n->Parent()) {
    if (!(n->Roles() & Component::kGroup)) continue;
    bool stop = false;
    for (int i = 0; i < n->ComponentCount(); ++i) {
      auto* g = dynamic_cast<const CanvasGroup*>(n->ComponentAt(i));
      if (!g || !g->Enabled()) continue;
      f(*g);
      stop = stop || g->ignoreParentGroups;
    }
    // Checked after the inner loop, so other groups on the same node still count.
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const Node* node) {
  float a = 1;
  ForGroups(node, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
  bool ok = true;
  ForGroups(node, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
  bool ok = true;
  ForGroups(node, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

bool RectMask::PassesMasks(const Node* node, Vector2 world) {
  // Starts at the parent: a mask does not clip its own node.
  for (const Node* n = node->Parent(); n; n = n->Parent()) {
    if (!(n->Roles() & Component::kClip)) continue;
    auto* m = n->GetComponent<RectMask>();
    if (m && m->Enabled() && !n->LocalRect().Contains(n->WorldToLocal(world))) return false;
  }
  return true;
}
