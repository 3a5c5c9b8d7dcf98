/*
 * Puts together the draw order: a depth-first walk numbers the enabled canvas layers, a sort
 * arranges them, and the world goes in front with a null canvas.
 */
#include "engine/draw/Layers.h"

#include <algorithm>

#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"

namespace {
void Collect(Node* n, std::vector<Layer>& out, int& order) {
  if (!n->ActiveInHierarchy()) return;
  if (Canvas* c = n->GetCanvas(); c && c->GetNode() == n && c->Enabled() && c->IsLayer())
    out.push_back({n, c, c->sortingOrder, order++});
  // The walk goes on below a layer, so a nested one gets an entry of its own; an inactive node
  // hides its whole subtree.
  for (int i = 0; i < n->ChildCount(); ++i) Collect(n->Child(i), out, order);
}
}  // namespace

bool StartsOtherLayer(const Node* node, const Node* layerRoot) {
  // A canvas layer's own root would pass the test below and stop its walk at once.
  if (node == layerRoot) return false;
  Canvas* c = node->GetCanvas();
  return c && c->GetNode() == node && c->Enabled() && c->IsLayer();
}

std::vector<Layer> CollectLayers(const SceneTree& tree) {
  std::vector<Layer> canvases;
  int order = 1;
  Collect(tree.Root(), canvases, order);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Layer& a, const Layer& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                            : a.treeOrder < b.treeOrder;
  });
  std::vector<Layer> out;
  out.push_back({tree.Root(), nullptr, 0, 0});
  out.insert(out.end(), canvases.begin(), canvases.end());
  return out;
}
