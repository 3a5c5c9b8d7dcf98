/*
 * Walks the scene layer by layer and draws its components through one shared DrawContext. World
 * layers are first collected into a list and sorted, while canvas layers are drawn during the walk
 * itself, with opacity and clip passed down the tree. Both walks stop at a node that starts
 * another layer, since that layer gets its own turn. The context's clip and the renderer's clip
 * stack have to change together.
 */
#include "engine/draw/DrawPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw/DrawContext.h"
#include "engine/draw/Layers.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// Keeps the matrix from the walk, because drawing happens only after sorting.
struct WorldItem {
  Drawable* drawable;
  Affine2D matrix;
  int order;
  int sequence;
};

class Walker {
 public:
  Walker(DrawContext& ctx, Renderer& r, DrawPass::Stats& stats)
      : ctx_(ctx), renderer_(r), stats_(stats) {}

  void CollectWorld(Node* n, const Node* layerRoot, const Affine2D& parent,
                    std::vector<WorldItem>& items) {
    if (!n->ActiveInHierarchy() || StartsOtherLayer(n, layerRoot)) return;
    ++stats_.nodesVisited;
    // The walk starts at the layer's root without visiting its ancestors, so the root takes its
    // full world matrix and the passed parent is ignored there.
    Affine2D m = n == layerRoot ? n->WorldMatrix() : parent * n->LocalMatrix();
    if (n->Roles() & Component::kDrawable) {
      for (int i = 0; i < n->ComponentCount(); ++i) {
        Component* c = n->ComponentAt(i);
        if (!(c->Roles() & Component::kDrawable) || !c->IsActiveAndEnabled()) continue;
        if (auto* d = dynamic_cast<Drawable*>(c))
          items.push_back({d, m, d->SortingOrder(), static_cast<int>(items.size())});
      }
    }
    for (int i = 0; i < n->ChildCount(); ++i) CollectWorld(n->Child(i), layerRoot, m, items);
  }

  void DrawCanvas(Node* n, const Node* layerRoot, const Affine2D& parent, float alpha) {
    if (!n->ActiveInHierarchy() || StartsOtherLayer(n, layerRoot)) return;
    ++stats_.nodesVisited;
    Affine2D m = n == layerRoot ? n->WorldMatrix() : parent * n->LocalMatrix();
    uint8_t roles = n->Roles();
    if (roles & Component::kGroup) {
      // Nested groups multiply, so 0.5 inside 0.5 gives 0.25; one that ignores its parents starts
      // again from its own alpha.
      for (int i = 0; i < n->ComponentCount(); ++i)
        if (auto* g = dynamic_cast<CanvasGroup*>(n->ComponentAt(i)); g && g->Enabled())
          alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    // Ends the whole subtree, so a group further down that ignores its parents is not reached
    // either.
    if (alpha <= 0) return;
    if (roles & Component::kDrawable) {
      ctx_.SetNode(m, alpha);
      for (int i = 0; i < n->ComponentCount(); ++i) {
        Component* c = n->ComponentAt(i);
        if (!(c->Roles() & Component::kDrawable) || !c->IsActiveAndEnabled()) continue;
        if (auto* d = dynamic_cast<Drawable*>(c)) d->Draw(ctx_);
      }
    }
    if (n->ChildCount() == 0) return;
    bool clipped = false;
    RectF saved = ctx_.Clip();
    if (roles & Component::kClip) {
      auto* mask = n->GetComponent<RectMask>();
      if (mask && mask->Enabled()) {
        // Set again because a node without drawables has not set its mapping yet, and TargetBounds
        // would measure with another node's.
        ctx_.SetNode(m, alpha);
        RectF bounds = RectF::Intersect(saved, ctx_.TargetBounds(n->LocalRect()));
        // Returning before PushClip keeps pushes and pops balanced.
        if (bounds.width <= 0 || bounds.height <= 0) return;  // nothing below can show
        ctx_.SetClip(bounds);
        // Rounded outwards to keep partly covered pixels: 10.3 to 20.6 becomes 10 to 21.
        int x0 = static_cast<int>(std::floor(bounds.x)),
            y0 = static_cast<int>(std::floor(bounds.y));
        int x1 = static_cast<int>(std::ceil(bounds.XMax())),
            y1 = static_cast<int>(std::ceil(bounds.YMax()));
        renderer_.PushClip({x0, y0, x1 - x0, y1 - y0});
        clipped = true;
      }
    }
    for (int i = 0; i < n->ChildCount(); ++i) DrawCanvas(n->Child(i), layerRoot, m, alpha);
    // Siblings visited next must see the clip this node was given.
    if (clipped) {
      renderer_.PopClip();
      ctx_.SetClip(saved);
    }
  }

 private:
  DrawContext& ctx_;
  Renderer& renderer_;
  DrawPass::Stats& stats_;
};

}  // namespace

DrawPass::Stats DrawPass::Render(SceneTree& tree, Renderer& renderer, Color clear) {
  Stats stats;
  DrawContext ctx(renderer, tree.GetCamera());
  Walker walker(ctx, renderer, stats);
  renderer.BeginFrame(clear);
  std::vector<Layer> layers = CollectLayers(tree);
  for (const Layer& layer : layers) {
    if (!layer.canvas) {
      std::vector<WorldItem> items;
      walker.CollectWorld(layer.root, layer.root, Affine2D{}, items);
      // The stable sort leaves equal orders in tree order: 2, 0, 2 draws the second item, then the
      // first, then the third.
      std::stable_sort(items.begin(), items.end(),
                       [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
      for (auto& item : items) {
        ctx.SetNode(item.matrix, 1);
        item.drawable->Draw(ctx);
      }
    } else {
      walker.DrawCanvas(layer.root, layer.root, Affine2D{}, 1);
    }
  }
  renderer.EndFrame();
  stats.quadsDrawn = ctx.QuadsDrawn();
  stats.quadsCulled = ctx.QuadsCulled();
  return stats;
}
