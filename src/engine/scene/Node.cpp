/*
 * Keeps a tree of owned nodes and, for each, state that depends on its ancestors: its scene tree,
 * whether it is active and whether it is paused. Attaching, moving, detaching and changes of
 * effective activity go through RefreshState, which recomputes that state for the subtree and then
 * syncs the components. Positions and sizes are not cached but worked out from the parent chain on
 * request. Destruction marks a subtree, tears it down children first and then frees it. Cloning
 * builds the whole copy before it fills in component fields.
 */
#include "engine/scene/Node.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/Canvas.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/SceneTree.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/TweenManager.h"

Node::Node(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

Node::~Node() {
  // Skipped when Destroy or an ancestor's teardown has already done it.
  if (!tornDown_) TearDownSubtree();
  if (pendingTree_) pendingTree_->ForgetPendingNode(this);
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  // Comes after the parent link is set, because the child's active and paused states are read from
  // the parent.
  raw->RefreshState(tree_);
  return raw;
}

Node* Node::CreateChild(std::string name) { return CreateChild(std::move(name), kind_); }

Node* Node::CreateChild(std::string name, Kind kind) {
  return AddChild(std::make_unique<Node>(std::move(name), kind));
}

namespace {
// Local position, rotation and scale that give `world` under `parentWorld`.
void Decompose(const Affine2D& m, Vector2& pos, float& rot, Vector2& scale) {
  pos = {m.tx, m.ty};
  rot = m.RotationDegrees();
  scale = m.ScaleFactors();
}
}  // namespace

void Node::SetParent(Node* parent, bool keepWorld) {
  // On an attached node a null parent means the tree's root. A node cannot go under itself or its
  // own descendant, which would make a cycle; naming the current parent only moves it to the end.
  if (!parent && tree_) parent = tree_->Root();
  if (!parent || parent == parent_ || parent->IsChildOf(this)) {
    if (parent && parent == parent_) SetAsLastSibling();
    return;
  }
  // Taken before the move, since it is computed through the old parent.
  Affine2D world = WorldMatrix();
  float z = position_.z;
  std::unique_ptr<Node> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else {
    // Ownership is moved from the old parent's list, so a node without a parent has no pointer
    // here to hand over.
    spdlog::warn("Node '{}' has no owner; SetParent needs an attached node", name_);
    return;
  }
  parent_ = parent;
  parent->children_.push_back(std::move(self));
  if (keepWorld) {
    Affine2D local = parent->WorldMatrix().Inverse() * world;
    Vector2 pos, scale;
    float rot;
    Decompose(local, pos, rot, scale);
    // Needs parent_ to be the new one already: for an interface node this subtracts the anchor
    // offset within that parent.
    SetLocalPosition({pos.x, pos.y, z});
    rotation_ = rot;
    scale_ = {scale.x, scale.y, scale_.z};
  }
  RefreshState(parent->tree_);
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  // The local pointer keeps the node alive while its components sync to having no tree; a caller
  // that ignores the result frees the node.
  RefreshState(nullptr);
  return self;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = SiblingIndex();
  // The index is the final position, counted without the node itself: moving A to 2 in A B C D
  // first leaves B C D, then gives B C A D. Out-of-range values go to the nearest end.
  int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->ChildCount() - 1);
}

Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty() && n) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" and "/a/b" both act as "a/b". A ".." above the topmost
    // node makes n null and ends the search with null.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      n = n->parent_;
      continue;
    }
    const Node* next = nullptr;
    for (auto& c : n->children_)
      if (c->name_ == part) {
        // Only the first child of that name is followed; if the rest of the path fails there, a
        // later namesake is not tried.
        next = c.get();
        break;
      }
    n = next;
  }
  return const_cast<Node*>(n);
}

Node* Node::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* n = c->FindDescendant(name)) return n;
  }
  return nullptr;
}

std::string Node::Path() const {
  std::string path = name_;
  for (const Node* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool inHierarchy = active && (!parent_ || parent_->activeInHierarchy_);
  // Under an inactive parent only the flag changes; it takes effect when the parent's own refresh
  // reaches this node.
  if (inHierarchy == activeInHierarchy_) return;
  RefreshState(tree_);
}

void Node::SetProcessMode(ProcessMode mode) {
  if (processMode_ == mode) return;
  processMode_ = mode;
  RefreshPaused();
}

void Node::RefreshPaused() {
  bool inherited = parent_ && parent_->pausedInHierarchy_;
  // Always cuts the inheritance for everything below it: under a Paused node, an Always child and
  // its Inherit children all run. The parent's value must be settled before the children read it.
  pausedInHierarchy_ =
      processMode_ == ProcessMode::Paused || (processMode_ == ProcessMode::Inherit && inherited);
  for (auto& c : children_) c->RefreshPaused();
}

void Node::CancelRunning() {
  std::vector<Node*> nodes;
  CollectPreOrder(nodes);
  for (Node* n : nodes) {
    for (auto& c : n->components_) {
      c->CancelTasksAndTimers();
      // Tweens owned by a component are found by its connection token, which stays valid here, so
      // its other connections keep working.
      if (tree_) tree_->Tweens().KillOwned(c->Connections().Token());
    }
    if (n->boundTweens_ > 0 && n->tweenOwner_) n->tweenOwner_->KillTarget(n);
  }
}

void Node::CollectPreOrder(std::vector<Node*>& out) {
  out.push_back(this);
  for (auto& c : children_) c->CollectPreOrder(out);
}

void Node::RefreshState(SceneTree* tree) {
  // Read before the loop overwrites both values; it decides the sync order below.
  bool wasLive = tree_ && activeInHierarchy_;
  std::vector<Node*> nodes;
  CollectPreOrder(nodes);
  // Every node gets its new state before any component syncs, so a hook never sees a half-updated
  // subtree. Pre-order matters: each node reads its parent's fresh value.
  for (Node* n : nodes) {
    n->tree_ = tree;
    n->activeInHierarchy_ = n->activeSelf_ && (!n->parent_ || n->parent_->activeInHierarchy_);
  }
  RefreshPaused();
  bool nowLive = tree_ && activeInHierarchy_;
  // Components change state parent-first when coming alive, children-first when leaving.
  auto syncNode = [](Node* n) {
    // By index, because a component added during Sync may reallocate the list.
    for (size_t i = 0; i < n->components_.size(); ++i) n->components_[i]->Sync();
  };
  if (nowLive || !wasLive) {
    for (Node* n : nodes) syncNode(n);
  } else {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) syncNode(*it);
  }
}

// ---- Transform

Vector2 Node::ParentAnchorOffset() const {
  // Without an interface parent there is no rectangle to anchor to, so the anchored position is
  // itself the local position.
  if (!parent_ || !parent_->IsInterface()) return {};
  RectF r = parent_->LocalRect();
  // The anchor reference point: between the anchors, at the pivot's fraction.
  Vector2 ref = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  // For a 200 by 100 parent with a centred pivot, the rectangle starts at (-100, -50): default
  // anchors give offset (0, 0), and both anchors at (1, 1) give (100, 50).
  return {r.x + ref.x * r.width, r.y + ref.y * r.height};
}

Vector3 Node::LocalPosition() const {
  if (!IsInterface()) return position_;
  Vector2 p = ParentAnchorOffset() + anchoredPosition_;
  return {p.x, p.y, position_.z};
}

void Node::SetLocalPosition(Vector3 position) {
  if (!IsInterface()) {
    position_ = position;
    return;
  }
  // Only the distance from the anchor point is stored, so a later change of the parent's size can
  // move the node.
  anchoredPosition_ = position.XY() - ParentAnchorOffset();
  position_.z = position.z;
}

Affine2D Node::LocalMatrix() const {
  return Affine2D::TRS(LocalPosition().XY(), rotation_, {scale_.x, scale_.y});
}

Affine2D Node::WorldMatrix() const {
  // A root canvas takes its place from the camera and ignores its own transform and ancestors.
  // Without a tree, a default Camera stands in.
  if (canvas_ && canvas_->IsRoot()) {
    const Camera* cam = tree_ ? &tree_->GetCamera() : nullptr;
    Camera fallback;
    if (!cam) cam = &fallback;
    float s = cam->CanvasToWorldScale();
    return Affine2D{s, 0, 0, s, cam->Position().x, cam->Position().y};
  }
  if (!parent_) return LocalMatrix();
  return parent_->WorldMatrix() * LocalMatrix();
}

Vector3 Node::WorldPosition() const {
  Vector2 p = WorldMatrix().Apply({0, 0});
  return {p.x, p.y, position_.z};
}

void Node::SetWorldPosition(Vector3 position) {
  Vector2 local = parent_ ? parent_->WorldToLocal(position.XY()) : position.XY();
  // Depth is passed through as it is; parents do not affect z.
  SetLocalPosition({local.x, local.y, position.z});
}

float Node::WorldRotation() const { return WorldMatrix().RotationDegrees(); }

Vector2 Node::LossyScale() const { return WorldMatrix().ScaleFactors(); }

Vector2 Node::Size() const {
  if (canvas_ && canvas_->IsRoot()) {
    if (tree_) return tree_->GetCamera().CanvasSize();
    return Camera().CanvasSize();
  }
  if (!parent_ || !parent_->IsInterface()) return sizeDelta_;
  // In a parent 200 wide, anchors from 0 to 1 with a delta of -20 give 180; with point anchors the
  // span is 0 and the delta is the size. SetSize solves the same sum for the delta.
  return Vector2::Scale(parent_->Size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

void Node::SetSize(Vector2 size) {
  if (!parent_ || !parent_->IsInterface()) {
    sizeDelta_ = size;
    return;
  }
  sizeDelta_ = size - Vector2::Scale(parent_->Size(), anchorMax_ - anchorMin_);
}

RectF Node::LocalRect() const {
  Vector2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Canvas* Node::GetCanvas() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->canvas_) return n->canvas_;
  return nullptr;
}

// ---- Components

Component* Node::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  // The component is already in the list and knows its node, so the hook can look up its
  // neighbours. Sync comes last and brings it in line with the node's current state.
  raw->OnAttached();
  roles_ |= raw->roles_;
  raw->Sync();
  return raw;
}

void Node::RemoveDestroyedComponents() {
  std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  // Rebuilt from the remaining components, because a role of a removed one may be shared by
  // another.
  roles_ = 0;
  for (auto& c : components_) roles_ |= c->roles_;
}

// ---- Lifetime

void Node::MarkDestroying() {
  destroying_ = true;
  // The cut reaches the whole subtree at once, although nodes in a tree are freed only later.
  for (auto& c : components_) c->CutOff();
  if (boundTweens_ > 0 && tweenOwner_) tweenOwner_->KillTarget(this);
  for (auto& c : children_) c->MarkDestroying();
}

void Node::Destroy() {
  if (destroying_) return;
  MarkDestroying();
  if (tree_) {
    tree_->QueueDestroy(this);
    return;
  }
  // Outside a tree there is no queue, so teardown is immediate. With a parent the node is freed on
  // the next line and no member may be touched after it; without one, the memory stays with
  // whoever owns the node.
  TearDownSubtree();
  if (parent_) Detach().reset();  // frees this node
}

void Node::TearDownSubtree() {
  if (tornDown_) return;
  // Set before the hooks run, so a nested call or the destructor does not tear down twice.
  tornDown_ = true;
  destroying_ = true;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->TearDownSubtree();
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->TearDown();
  // Done last, so tweens bound to the node during the teardown above are killed too.
  if (boundTweens_ > 0 && tweenOwner_) tweenOwner_->KillTarget(this);
}

// ---- Cloning

std::unique_ptr<Node> Node::CloneInto(CloneContext& ctx) const {
  auto copy = std::make_unique<Node>(name_, kind_);
  copy->activeSelf_ = activeSelf_;
  // The copy has no parent yet; AddChild recomputes this and the paused state for copied children.
  copy->activeInHierarchy_ = activeSelf_;
  copy->processMode_ = processMode_;
  copy->pausedInHierarchy_ = processMode_ == ProcessMode::Paused;
  copy->position_ = position_;
  copy->rotation_ = rotation_;
  copy->scale_ = scale_;
  copy->anchorMin_ = anchorMin_;
  copy->anchorMax_ = anchorMax_;
  copy->anchoredPosition_ = anchoredPosition_;
  copy->sizeDelta_ = sizeDelta_;
  copy->pivot_ = pivot_;
  // Records original and copy, so that references to this node can be redirected later.
  ctx.Add(this, copy.get());
  return copy;
}

void Node::CloneStructure(const Node& from, Node& to, CloneContext& ctx,
                          std::vector<ClonePair>& pairs) {
  for (int i = 0; i < from.ComponentCount(); ++i) {
    const Component* c = from.ComponentAt(i);
    if (c->IsDestroying()) continue;
    std::unique_ptr<Component> blank = c->CloneBlank();
    if (!blank) {
      spdlog::warn("Clone of '{}': a component of type '{}' cannot be copied and is left out",
                   from.Path(), typeid(*c).name());
      continue;
    }
    ctx.Add(c, blank.get());
    // The component is attached blank: OnAttached and Sync run before its fields are copied.
    pairs.emplace_back(c, to.AddComponent(std::move(blank)));
  }
  for (int i = 0; i < from.ChildCount(); ++i) {
    const Node* child = from.Child(i);
    if (child->IsDestroying()) continue;
    Node* copy = to.AddChild(child->CloneInto(ctx));
    CloneStructure(*child, *copy, ctx, pairs);
  }
}

std::unique_ptr<Node> Node::Clone() const {
  CloneContext ctx;
  std::vector<ClonePair> pairs;
  auto copy = CloneInto(ctx);
  CloneStructure(*this, *copy, ctx, pairs);
  // Runs only once every node and component copy is registered, so a field can refer to something
  // later in the subtree and still be mapped to its copy.
  for (auto& [from, to] : pairs) from->CloneFields(*to, ctx);
  return copy;
}
