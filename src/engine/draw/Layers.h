#pragma once

#include <vector>

class Node;
class Canvas;
class SceneTree;

// What is drawn, in order: the world (everything outside screen canvases), then every
// canvas layer by sortingOrder and tree order. Hit tests walk the same list backwards.
struct Layer {
  Node* root = nullptr;
  Canvas* canvas = nullptr;  // null: the world layer
  int sortingOrder = 0;
  int treeOrder = 0;
};

// Active layers, in draw order (world first).
std::vector<Layer> CollectLayers(const SceneTree& tree);
// True when walking a layer from `layerRoot` should not enter `node` (another layer).
bool StartsOtherLayer(const Node* node, const Node* layerRoot);
