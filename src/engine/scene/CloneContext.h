#pragma once

#include <unordered_map>

class Node;
class Component;

// What Node::Clone knows while copying: which source object became which copy. References
// to objects inside the copied subtree map to the copies; others stay as they are.
class CloneContext {
 public:
  void Add(const Node* from, Node* to) { nodes_[from] = to; }
  void Add(const Component* from, Component* to) { components_[from] = to; }

  Node* Map(Node* n) const {
    auto it = nodes_.find(n);
    return it == nodes_.end() ? n : it->second;
  }
  Component* Map(Component* c) const {
    auto it = components_.find(c);
    return it == components_.end() ? c : it->second;
  }
  template <class T>
  T* MapComponent(T* c) const {
    if (!c) return nullptr;
    return dynamic_cast<T*>(Map(static_cast<Component*>(c)));
  }

 private:
  std::unordered_map<const Node*, Node*> nodes_;
  std::unordered_map<const Component*, Component*> components_;
};
