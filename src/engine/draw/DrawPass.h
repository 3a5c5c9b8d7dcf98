#pragma once

#include "engine/render/Renderer.h"

class SceneTree;

// Turns the scene into Renderer calls, once per frame: the world's pictures sorted by
// sortingOrder (then tree order), then each canvas layer in tree order (parents before
// children, siblings first to last), with canvas-group opacity, rectangular clips and
// culling of what lies off screen.
class DrawPass {
 public:
  struct Stats {
    int nodesVisited = 0;
    int quadsDrawn = 0;
    int quadsCulled = 0;
  };
  static Stats Render(SceneTree& tree, Renderer& renderer, Color clear = {30, 30, 40, 255});
};
