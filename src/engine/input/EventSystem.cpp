/*
 * Routes pointer and wheel input to handler components in the scene. Handle passes pointer events
 * to Down, Move, Up or Wheel, which find the node under the position, interface layers first and
 * world hit areas second, then search upwards from it for a component with the wanted handler
 * interface. State kept per pointer id links the steps: Down fixes who gets the press, click and
 * drag, Move may turn the press into a drag, and Up ends it. Handlers run in the middle of these
 * methods and may change the scene, so the handler nodes remembered between events are held as
 * NodeRef.
 */
#include "engine/input/EventSystem.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <vector>

#include "engine/draw/Layers.h"
#include "engine/input/HitArea.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace {
// The first node from `start` upwards with an active handler of kind I.
template <class I>
Node* FindHandler(Node* start) {
  // The search includes `start` itself, so a handler on a button also answers for a hit on the
  // label inside it.
  for (Node* n = start; n; n = n->Parent()) {
    for (int i = 0; i < n->ComponentCount(); ++i) {
      Component* c = n->ComponentAt(i);
      if (c->IsActiveAndEnabled() && !c->IsDestroying() && !n->IsDestroying() &&
          dynamic_cast<I*>(c))
        return n;
    }
  }
  return nullptr;
}

// Calls every active handler of kind I on the node.
template <class I, class F>
void Execute(Node* n, F&& f) {
  if (!n) return;
  // References are gathered before the first call because a handler may add, disable or destroy
  // components while this runs. Each one is checked again just before its turn, and one that
  // throws is logged without stopping the rest.
  std::vector<ComponentRef> targets;
  for (int i = 0; i < n->ComponentCount(); ++i)
    if (dynamic_cast<I*>(n->ComponentAt(i))) targets.push_back(n->ComponentAt(i)->Ref());
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled() || c->IsDestroying() || n->IsDestroying()) continue;
    try {
      f(*dynamic_cast<I*>(c));
    } catch (const std::exception& e) {
      spdlog::error("pointer handler on '{}' threw: {}", n->Path(), e.what());
    }
  }
}

// Reverse draw order: children (drawn later) before their parent.
Node* HitInterface(Node* n, const Node* layerRoot, Vector2 world) {
  // A nested canvas is left out here because CollectLayers lists it as a layer of its own.
  if (!n->ActiveInHierarchy() || StartsOtherLayer(n, layerRoot)) return nullptr;
  uint8_t roles = n->Roles();
  // An enabled group that does not block raycasts takes its whole subtree out of the search, not
  // just its own node.
  if (roles & Component::kGroup) {
    for (int i = 0; i < n->ComponentCount(); ++i)
      if (auto* g = dynamic_cast<CanvasGroup*>(n->ComponentAt(i));
          g && g->Enabled() && !g->blocksRaycasts)
        return nullptr;
  }
  bool insideClip = true;
  if (roles & Component::kClip) {
    auto* m = n->GetComponent<RectMask>();
    if (m && m->Enabled()) insideClip = n->LocalRect().Contains(n->WorldToLocal(world));
  }
  // Outside the mask the children are skipped, as they are not visible there, but the node's own
  // components are still tested below.
  if (insideClip) {
    for (int i = n->ChildCount() - 1; i >= 0; --i)
      if (Node* hit = HitInterface(n->Child(i), layerRoot, world)) return hit;
  }
  if (roles & Component::kRaycast) {
    for (int i = 0; i < n->ComponentCount(); ++i) {
      Component* c = n->ComponentAt(i);
      if (auto* g = dynamic_cast<Graphic*>(c);
          g && g->raycastTarget && g->IsActiveAndEnabled() && g->HitTest(world))
        return n;
      // A scroll area takes what lands on its viewport and nothing above it took (the gaps
      // between rows, a row's picture), so the list scrolls wherever it is dragged or wheeled.
      if (auto* s = dynamic_cast<ScrollRect*>(c); s && s->IsActiveAndEnabled()) {
        Node* view = s->Viewport();
        if (view->ActiveInHierarchy() && view->LocalRect().Contains(view->WorldToLocal(world)))
          return n;
      }
    }
  }
  return nullptr;
}

// Appends a parent before its children and siblings first to last. RaycastWorld relies on this
// order to settle ties.
void CollectHitAreas(Node* n, const Node* layerRoot, std::vector<HitArea*>& out) {
  if (!n->ActiveInHierarchy() || StartsOtherLayer(n, layerRoot)) return;
  if (n->Roles() & Component::kRaycast)
    for (int i = 0; i < n->ComponentCount(); ++i)
      if (auto* h = dynamic_cast<HitArea*>(n->ComponentAt(i)); h && h->IsActiveAndEnabled())
        out.push_back(h);
  for (int i = 0; i < n->ChildCount(); ++i) CollectHitAreas(n->Child(i), layerRoot, out);
}
}  // namespace

EventSystem::EventSystem(SceneTree& tree) : tree_(tree) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() { return LiveInstance<EventSystem>::Latest(); }

EventSystem::Hit EventSystem::RaycastInterface(Vector2 screen) const {
  Vector2 world = tree_.GetCamera().ScreenToWorld(screen);
  std::vector<Layer> layers = CollectLayers(tree_);
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    // The world layer has no canvas and is left to RaycastWorld.
    if (!it->canvas) continue;
    if (Node* n = HitInterface(it->root, it->root, world)) return {n, true};
  }
  return {};
}

EventSystem::Hit EventSystem::RaycastWorld(Vector2 screen) const {
  Vector2 world = tree_.GetCamera().ScreenToWorld(screen);
  std::vector<HitArea*> areas;
  CollectHitAreas(tree_.Root(), tree_.Root(), areas);
  HitArea* best = nullptr;
  for (HitArea* h : areas) {
    if (!h->Contains(world)) continue;
    if (!best || h->sortingOrder >= best->sortingOrder) best = h;  // later in tree wins ties
  }
  return best ? Hit{best->GetNode(), false} : Hit{};
}

EventSystem::Hit EventSystem::Raycast(Vector2 screen) const {
  Hit h = RaycastInterface(screen);
  return h.node ? h : RaycastWorld(screen);
}

PointerEvent EventSystem::MakeEvent(const PointerState& s, int id, Vector2 delta) const {
  PointerEvent e;
  e.pointerId = id;
  e.position = s.position;
  e.delta = delta;
  e.pressPosition = s.pressPosition;
  Vector2 w = tree_.GetCamera().ScreenToWorld(s.position);
  e.worldPosition = {w.x, w.y, 0};
  e.touchCount = TouchCount();
  e.dragging = s.dragging;
  e.pressTime = s.pressTime;
  e.timeMs = timeMs_;
  e.pressNode = s.pressNode;
  if (s.hit.node) e.hitNode = s.hit.node->Ref();
  e.hitInterface = s.hit.isInterface;
  return e;
}

void EventSystem::Handle(const InputEvent& e) {
  // A negative time means the event carries none, and the last known time stays in use.
  if (e.timeMs >= 0) timeMs_ = e.timeMs;
  switch (e.type) {
    case InputEvent::Type::PointerDown:
      Down(e.pointerId, e.position);
      break;
    case InputEvent::Type::PointerMove:
      Move(e.pointerId, e.position);
      break;
    case InputEvent::Type::PointerUp:
      Up(e.pointerId, e.position);
      break;
    case InputEvent::Type::Wheel:
      Wheel(e.position, e.wheel);
      break;
    case InputEvent::Type::Background:
      CancelAll();
      break;
    default:
      break;
  }
}

// Compares the nodes that handle hovering, not the nodes hit, so moving between two children of
// one button sends neither exit nor enter. Exit goes out before enter, and each is searched for
// separately because a node may handle just one of them.
void EventSystem::UpdateHover(PointerState& s, int id) {
  Node* handler = FindHandler<IPointerEnterHandler>(s.hit.node);
  Node* exitHandler = FindHandler<IPointerExitHandler>(s.hoverNode.Get());
  Node* nowExit = FindHandler<IPointerExitHandler>(s.hit.node);
  if (exitHandler && exitHandler != nowExit) {
    PointerEvent ev = MakeEvent(s, id, {});
    Execute<IPointerExitHandler>(exitHandler, [&](IPointerExitHandler& h) { h.OnPointerExit(ev); });
  }
  Node* oldEnter = s.enterHandler.Get();
  if (handler && handler != oldEnter) {
    PointerEvent ev = MakeEvent(s, id, {});
    Execute<IPointerEnterHandler>(handler, [&](IPointerEnterHandler& h) { h.OnPointerEnter(ev); });
  }
  s.enterHandler = handler ? handler->Ref() : NodeRef();
  s.hoverNode = s.hit.node ? s.hit.node->Ref() : NodeRef();
}

void EventSystem::Down(int id, Vector2 pos) {
  // A second press without a release between them first ends the old one at its last position, so
  // the earlier press handler gets its up and a running drag its end.
  if (pointers_[id].down) Up(id, pointers_[id].position);
  PointerState& s = pointers_[id];
  lastPointer_ = id;
  s.position = pos;
  s.hit = Raycast(pos);
  UpdateHover(s, id);
  PointerState& st = pointers_[id];
  st.down = true;
  st.dragging = false;
  st.eligibleForClick = true;
  st.pressPosition = pos;
  st.pressTime = tree_.Time();
  st.pressNode = st.hit.node ? st.hit.node->Ref() : NodeRef();
  // The serial grows with every press, which tells two presses on the same node apart.
  lastPress_ = {id, st.pressNode, lastPress_.serial + 1};
  // The handlers are chosen once, at the press. A drag therefore keeps going to the same node
  // after the pointer has left it.
  Node* down = FindHandler<IPointerDownHandler>(st.hit.node);
  Node* click = FindHandler<IPointerClickHandler>(st.hit.node);
  Node* drag = FindHandler<IDragHandler>(st.hit.node);
  // Without a down handler the click handler stands in, so that its node is still sent the up
  // event.
  st.pressHandler = down ? down->Ref() : click ? click->Ref() : NodeRef();
  st.clickHandler = click ? click->Ref() : NodeRef();
  st.dragHandler = drag ? drag->Ref() : NodeRef();
  PointerEvent ev = MakeEvent(st, id, {});
  if (down)
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(ev); });
}

void EventSystem::Move(int id, Vector2 pos) {
  PointerState& s = pointers_[id];
  lastPointer_ = id;
  // The delta has to be taken before the stored position is overwritten.
  Vector2 delta = pos - s.position;
  s.position = pos;
  s.hit = Raycast(pos);
  UpdateHover(s, id);
  PointerState& st = pointers_[id];
  if (!st.down) return;
  Node* drag = st.dragHandler.Get();
  // Squared lengths are compared to spare a root: with dragThreshold at 10, a move of (6, 8) from
  // the press gives 100 and starts the drag. The press can no longer become a click after that,
  // even if the pointer returns.
  if (drag && !st.dragging &&
      (pos - st.pressPosition).SqrMagnitude() >= dragThreshold * dragThreshold) {
    st.dragging = true;
    st.eligibleForClick = false;
    Node* press = st.pressHandler.Get();
    // When another node takes the drag, such as a list scrolled by one of its buttons, the pressed
    // node gets its up now. Clearing pressHandler keeps Up from sending it a second one.
    if (press && press != drag) {
      PointerEvent up = MakeEvent(st, id, delta);
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
      st.pressHandler = NodeRef();
    }
    PointerEvent begin = MakeEvent(st, id, delta);
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
  }
  // The drag node is fetched again because the begin handlers have just run and may have removed
  // it or ended the press. The move that starts a drag also delivers its first OnDrag.
  if (st.dragging && (drag = st.dragHandler.Get())) {
    PointerEvent ev = MakeEvent(st, id, delta);
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(ev); });
  }
}

void EventSystem::Up(int id, Vector2 pos) {
  PointerState& s = pointers_[id];
  // A release with no press on record, for instance one that arrives after CancelAll, counts as a
  // plain move.
  if (!s.down) {
    Move(id, pos);
    return;
  }
  lastPointer_ = id;
  Vector2 delta = pos - s.position;
  s.position = pos;
  s.hit = Raycast(pos);
  // Built before the state is cleared, so the event still carries the press and drag details.
  PointerEvent ev = MakeEvent(s, id, delta);
  ev.touchCount = TouchCount();
  Node* press = s.pressHandler.Get();
  Node* clickAtPress = s.clickHandler.Get();
  Node* drag = s.dragHandler.Get();
  bool dragging = s.dragging;
  bool eligible = s.eligibleForClick;
  Node* clickNow = FindHandler<IPointerClickHandler>(s.hit.node);
  // The press is cleared before any handler runs, so a handler that asks about this pointer finds
  // it released. The calls then go out as up, click, end of drag.
  s.down = false;
  s.dragging = false;
  s.pressHandler = s.clickHandler = s.dragHandler = NodeRef();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(ev); });
  // A click needs the same handler node at press and release, though the child hit beneath it may
  // differ.
  if (eligible && clickNow && clickNow == clickAtPress)
    Execute<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(ev); });
  if (dragging && drag) {
    ev.dragging = true;
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(ev); });
  }
  PointerState& after = pointers_[id];
  UpdateHover(after, id);
}

void EventSystem::Wheel(Vector2 pos, float steps) {
  Hit hit = Raycast(pos);
  Node* handler = FindHandler<IScrollHandler>(hit.node);
  if (!handler) return;
  // The wheel uses a temporary state and pointer id -1, leaving real pointers, their hover and
  // lastPointer_ untouched.
  PointerState s;
  s.position = pos;
  s.hit = hit;
  PointerEvent ev = MakeEvent(s, -1, {});
  ev.scrollDelta = steps;
  Execute<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(ev); });
}

bool EventSystem::IsPointerOverInterface(int pointerId) const {
  int id = pointerId < 0 ? lastPointer_ : pointerId;
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return false;
  // Casts again from the stored position instead of using the last hit, so interface that appeared
  // or left under a resting pointer is taken into account. A pointer not seen yet gives false.
  return RaycastInterface(it->second.position).node != nullptr;
}

int EventSystem::TouchCount() const {
  int n = 0;
  for (auto& [id, s] : pointers_) n += s.down ? 1 : 0;
  return n;
}

bool EventSystem::IsPointerDown(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down;
}

Vector2 EventSystem::PointerPosition(int pointerId) const {
  auto it = pointers_.find(pointerId < 0 ? lastPointer_ : pointerId);
  return it == pointers_.end() ? Vector2{} : it->second.position;
}

void EventSystem::CancelAll() {
  // The pressed pointers are copied out first because Up changes their state and runs handlers,
  // which should not happen while pointers_ is being walked.
  std::vector<std::pair<int, Vector2>> down;
  for (auto& [id, s] : pointers_)
    if (s.down) down.push_back({id, s.position});
  for (auto& [id, pos] : down) Up(id, pos);
}
