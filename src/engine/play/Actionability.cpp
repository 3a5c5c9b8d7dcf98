/*
 * Decides whether a press on a node would land at this moment, and names the first obstacle as a
 * string, with empty meaning none. Check runs the tests in turn: some walk up the parents, one
 * walks down the subtree, and the last asks the driver for a raycast at the point where it would
 * press. No state is kept between calls, so the caller has to hold on to the previous rectangle
 * that the stillness test compares with.
 */
#include "engine/play/Actionability.h"

#include <cmath>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/HitArea.h"
#include "engine/input/PointerEvent.h"
#include "engine/play/PlayDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace actionability {
namespace {

bool Live(const Component* c) { return c->IsActiveAndEnabled() && !c->IsDestroying(); }

// A component that does something with a press (down, click or drag).
bool HandlesPress(const Component* c) {
  return dynamic_cast<const IPointerDownHandler*>(c) ||
         dynamic_cast<const IPointerClickHandler*>(c) || dynamic_cast<const IDragHandler*>(c) ||
         dynamic_cast<const IBeginDragHandler*>(c);
}

bool HasPressHandler(const Node* n) {
  for (int i = 0; i < n->ComponentCount(); ++i)
    if (Live(n->ComponentAt(i)) && HandlesPress(n->ComponentAt(i))) return true;
  return false;
}

// Starts at the node itself, so a label inside a button counts as handled by the button.
bool HandledFromHereUp(const Node* n) {
  for (; n; n = n->Parent())
    if (HasPressHandler(n)) return true;
  return false;
}

bool IsHitTarget(const Component* c) {
  if (!Live(c)) return false;
  // A Graphic is judged by its raycastTarget flag alone; the HitArea test is for other components.
  if (auto* g = dynamic_cast<const Graphic*>(c)) return g->raycastTarget;
  return dynamic_cast<const HitArea*>(c) != nullptr;
}

// Something in the subtree takes pointer hits, and something handles them.
bool SubtreeTakesHits(const Node* n, bool* handled) {
  if (!n->ActiveInHierarchy()) return false;
  bool target = false;
  for (int i = 0; i < n->ComponentCount(); ++i) target = target || IsHitTarget(n->ComponentAt(i));
  // The flag is only ever raised here, so the caller may start it at true when a node above
  // already handles presses.
  if (HasPressHandler(n)) *handled = true;
  // The recursive call stands left of the || so that each child is visited even after a target is
  // found; the other way round, a handler in a later child would be missed.
  for (int i = 0; i < n->ChildCount(); ++i)
    target = SubtreeTakesHits(n->Child(i), handled) || target;
  return target;
}

// One live Selectable that is not interactable, on the node or anywhere above it, is enough.
bool SwitchedOff(const Node* n) {
  for (const Node* a = n; a; a = a->Parent())
    for (int i = 0; i < a->ComponentCount(); ++i)
      if (auto* s = dynamic_cast<const Selectable*>(a->ComponentAt(i)); s && Live(s))
        if (!s->interactable) return true;
  return false;
}

bool Opening(const PlayDriver& driver, const Node* n) {
  TweenManager& tweens = driver.Tree().Tweens();
  for (const Node* a = n; a; a = a->Parent()) {
    // Only tweens that will end count, and only above the node. An ancestor with 3 tweens of which
    // 1 is endless is opening; one with 2 of 2 endless is not. The canvas group test below
    // includes the node itself.
    if (a != n && tweens.CountOf(a) > tweens.EndlessCountOf(a)) return true;
    for (int i = 0; i < a->ComponentCount(); ++i)
      if (auto* g = dynamic_cast<const CanvasGroup*>(a->ComponentAt(i)); g && Live(g))
        if (!g->blocksRaycasts || !g->interactable) return true;
  }
  return false;
}

// Motion that is the target's own: a tween on the node itself (a ball rolling along its track,
// a gift floating by: things meant to be hit while they move), or an endless loop on it or
// above it (a pulse never settles).
bool MovesByItself(const PlayDriver& driver, const Node* n) {
  TweenManager& tweens = driver.Tree().Tweens();
  if (tweens.CountOf(n) > 0) return true;
  for (const Node* a = n; a; a = a->Parent())
    if (tweens.EndlessCountOf(a) > 0) return true;
  return false;
}

bool SameRect(const RectF& a, const RectF& b) {
  constexpr float kEpsilon = 0.01f;  // pixels
  return std::fabs(a.x - b.x) < kEpsilon && std::fabs(a.y - b.y) < kEpsilon &&
         std::fabs(a.width - b.width) < kEpsilon && std::fabs(a.height - b.height) < kEpsilon;
}

bool OnScreenForPress(const PlayDriver& driver, const Node* n) {
  if (!n->ActiveInHierarchy() || n->IsDestroying() || n->Tree() != &driver.Tree()) return false;
  // The node's own graphic alpha is not asked here, unlike in PlayDriver::IsVisibleNode.
  if (CanvasGroup::AlphaAt(n) <= 0) return false;
  const Camera& cam = driver.Tree().GetCamera();
  const RectF screen{0, 0, static_cast<float>(cam.ScreenWidth()),
                     static_cast<float>(cam.ScreenHeight())};
  return driver.ScreenRectOf(n).Overlaps(screen);
}

std::string Check(const PlayDriver& driver, const Node* n, bool checkStill, const RectF* previous) {
  if (!OnScreenForPress(driver, n)) return "not visible";
  bool handled = HandledFromHereUp(n);
  if (!SubtreeTakesHits(n, &handled) || !handled || SwitchedOff(n)) return "takes no press";
  if (Opening(driver, n)) return "dialog opening";
  // Without an earlier rectangle the answer is "still moving", so a node that does not move by
  // itself needs a second look one frame later.
  if (checkStill && !MovesByItself(driver, n) &&
      (!previous || !SameRect(*previous, driver.ScreenRectOf(n))))
    return "still moving";
  const EventSystem::Hit hit = driver.TopTargetAt(driver.ScreenPositionOf(n));
  if (!hit.node) return "takes no press";
  if (!hit.node->IsChildOf(n)) return "covered by " + ShortPath(driver, hit.node);
  // The subtree may have its handler elsewhere: a panel with a button in one corner can be hit on
  // its plain background, where nothing from the hit node upwards handles the press.
  if (!HandledFromHereUp(hit.node)) return "takes no press";
  return {};
}

}  // namespace

std::string WhyNot(const PlayDriver& driver, const Node* node, const RectF* previous) {
  return Check(driver, node, true, previous);
}

std::string WhyNotNow(const PlayDriver& driver, const Node* node) {
  return Check(driver, node, false, nullptr);
}

std::string ShortPath(const PlayDriver& driver, const Node* node) {
  const std::string full = node->Path();
  // Tries the shortest tail first: for "UI/Prompt/txt" it asks for "txt", then "Prompt/txt", then
  // gives up and returns the whole path. The cut > 0 test keeps cut - 1 from wrapping around.
  for (size_t cut = full.rfind('/'); cut != std::string::npos && cut > 0;
       cut = full.rfind('/', cut - 1)) {
    const std::string tail = full.substr(cut + 1);
    // Find returns its first match, so a tail shared with another node is accepted only if it
    // leads to this one.
    if (driver.Find(tail) == node) return tail;
  }
  return full;
}

}  // namespace actionability
