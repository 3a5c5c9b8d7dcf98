#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Value.h"
#include "engine/scene/Vector.h"

class SceneTree;
class Canvas;
class TweenManager;

// Whether a subtree runs. Paused: no Update, tweens, delayed calls, timers, frame animations
// or physics below it; everything stands where it was and goes on from there when the pause
// ends (starts, signals, input and bus events still arrive). Always: runs even under a
// paused ancestor. Inherit (the default): as the parent.
enum class ProcessMode { Inherit, Paused, Always };

// An object in the scene: a name, a parent, owned children (their order is the draw order,
// first drawn first) and components.
//
// A node lives in the world (positions in world units) or in the interface (under a canvas,
// positions in interface units; 100 interface units = 1 world unit). An interface node has a
// rectangle: its anchors (fractions of the parent's rectangle, default its centre), its
// anchored position (from the anchor point to its pivot), its size and its pivot. With the
// default anchors the anchored position is relative to the parent's centre.
//
// Changing the tree is allowed at any time, also from inside hooks; the frame walks lists it
// copied beforehand. Destroy() is queued to the end of the frame.
class Node {
 public:
  enum class Kind { World, Interface };

  explicit Node(std::string name = "Node", Kind kind = Kind::World);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> MakeWorld(std::string name) {
    return std::make_unique<Node>(std::move(name), Kind::World);
  }
  static std::unique_ptr<Node> MakeInterface(std::string name) {
    return std::make_unique<Node>(std::move(name), Kind::Interface);
  }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Kind GetKind() const { return kind_; }
  bool IsInterface() const { return kind_ == Kind::Interface; }

  // ---- Tree
  Node* Parent() const { return parent_; }
  // The scene tree this node is attached to (through its ancestors), or null.
  SceneTree* Tree() const { return tree_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* Child(int index) const;
  // Takes ownership and appends as last sibling. Returns the child.
  Node* AddChild(std::unique_ptr<Node> child);
  // A new empty child of the same kind as this node.
  Node* CreateChild(std::string name);
  Node* CreateChild(std::string name, Kind kind);
  // Moves this node under `parent` as its last child. With keepWorld the world position,
  // rotation and scale stay where they are; otherwise the local values are kept.
  void SetParent(Node* parent, bool keepWorld = false);
  // Takes this node out of its parent and hands over ownership.
  std::unique_ptr<Node> Detach();

  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Path of child names separated by "/", e.g. "Panel/btn_ok". Empty path: this node.
  Node* Find(std::string_view path) const;
  // First node of that name anywhere below (depth first, in child order).
  Node* FindDescendant(std::string_view name) const;
  // Names from the topmost ancestor down to this node, joined by "/".
  std::string Path() const;
  bool IsChildOf(const Node* ancestor) const;  // true also when ancestor == this

  // ---- Activity
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // ---- Processing
  ProcessMode GetProcessMode() const { return processMode_; }
  void SetProcessMode(ProcessMode mode);
  // Paused here or through an ancestor (see ProcessMode).
  bool IsPaused() const { return pausedInHierarchy_; }
  // Cancels, here and below, every delayed call and timer the components started and every
  // tween bound to these nodes or owned by their components, without callbacks (a dialog
  // closing on a game in progress). Listeners stay.
  void CancelRunning();

  // ---- Transform
  // For interface nodes the local position follows from the rectangle; setting it moves
  // the anchored position.
  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 position);
  float LocalRotation() const { return rotation_; }  // degrees about z, counter-clockwise
  void SetLocalRotation(float degrees) { rotation_ = degrees; }
  Vector3 LocalScale() const { return scale_; }
  void SetLocalScale(Vector3 scale) { scale_ = scale; }
  void SetLocalScale(float uniform) { scale_ = {uniform, uniform, 1}; }

  // World space: world units, whatever the kind of node.
  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;
  Vector3 WorldPosition() const;
  void SetWorldPosition(Vector3 position);
  float WorldRotation() const;
  Vector2 LossyScale() const;
  Vector2 LocalToWorld(Vector2 local) const { return WorldMatrix().Apply(local); }
  Vector2 WorldToLocal(Vector2 world) const { return WorldMatrix().Inverse().Apply(world); }

  // ---- Interface rectangle (meaningful for interface nodes)
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { pivot_ = pivot; }
  // Size beyond what the anchors span (equals the size for point anchors).
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 delta) { sizeDelta_ = delta; }
  // The actual size; setting it adjusts the size delta.
  Vector2 Size() const;
  void SetSize(Vector2 size);
  // The rectangle in this node's local space (origin at the pivot).
  RectF LocalRect() const;
  // The nearest canvas above (or on) this node.
  Canvas* GetCanvas() const;

  // ---- Components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectComponents(out, includeInactive);
    return out;
  }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // Union of the roles of this node's components (see Component::Role).
  uint8_t Roles() const { return roles_; }
  Component* ComponentAt(int index) const { return components_[index].get(); }

  // ---- Lifetime
  // Queues this node and its subtree for destruction at the end of the frame. From now on
  // its behaviours' delayed tasks never fire and its tweens are killed.
  void Destroy();
  bool IsDestroying() const { return destroying_; }
  NodeRef Ref() { return ref_.Get(this); }

  // Deep copy: children, transforms, rectangles, activity and every component that can copy
  // itself. References inside the copied subtree point at the copies. Not attached.
  std::unique_ptr<Node> Clone() const;

  // Bookkeeping for tweens bound to this node (the tween manager keeps the count).
  int BoundTweens() const { return boundTweens_; }

 private:
  friend class SceneTree;
  friend class Component;
  friend class TweenManager;
  friend class TweenCore;
  friend class CloneContext;
  friend class Canvas;

  template <class T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    for (auto& ch : children_) ch->CollectComponents(out, includeInactive);
  }

  // Recomputes activeInHierarchy_/tree_ below this node and syncs every component.
  void RefreshState(SceneTree* tree);
  void RefreshPaused();  // this node and below, from the parent's state
  void CollectPreOrder(std::vector<Node*>& out);
  void MarkDestroying();
  void TearDownSubtree();  // children first
  void RemoveDestroyedComponents();
  Vector2 ParentAnchorOffset() const;
  std::unique_ptr<Node> CloneInto(CloneContext& context) const;
  using ClonePair = std::pair<const Component*, Component*>;
  static void CloneStructure(const Node& from, Node& to, CloneContext& context,
                             std::vector<ClonePair>& pairs);

  std::string name_;
  Kind kind_;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool tornDown_ = false;
  ProcessMode processMode_ = ProcessMode::Inherit;
  bool pausedInHierarchy_ = false;

  Vector3 position_;  // world nodes: local position; interface nodes: only z is used
  float rotation_ = 0;
  Vector3 scale_{1, 1, 1};

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};

  uint8_t roles_ = 0;
  Canvas* canvas_ = nullptr;  // set when this node carries a Canvas
  int boundTweens_ = 0;
  TweenManager* tweenOwner_ = nullptr;  // manager holding the tweens bound to this node
  SceneTree* pendingTree_ = nullptr;    // tree whose destroy queue holds this node
  WeakRefSlot<Node> ref_;
};

template <class T>
T* value_detail::ComponentOf(Node* n) {
  return n ? n->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}
