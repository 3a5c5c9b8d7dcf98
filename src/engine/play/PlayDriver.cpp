/*
 * Plays the app from a script: it posts input events, runs frames so that they take effect, and
 * reads back what the scene shows. PressAt, MoveTo and ReleaseAt each send one event and run one
 * frame, and the taps, holds and left-button drags are built from them. pressing_ and
 * pressPosition_ carry the pointer's state between calls, which is how Release knows where to let
 * go. The WhenReady methods first wait until actionability finds no obstacle, then check where the
 * press really landed. Positions pass between world, screen and design space, the last with its
 * origin at the top left and y pointing down.
 */
#include "engine/play/PlayDriver.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/draw/DrawPass.h"
#include "engine/input/HitArea.h"
#include "engine/play/Actionability.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace {
// The tail has to start at a path boundary: "Button" matches "A/Button" but not "A/BigButton".
// Equal lengths are accepted first, which keeps the index in the last test from going below zero.
bool EndsWithPath(const std::string& full, const std::string& tail) {
  if (tail.size() > full.size()) return false;
  if (full.compare(full.size() - tail.size(), tail.size(), tail) != 0) return false;
  return full.size() == tail.size() || full[full.size() - tail.size() - 1] == '/';
}

// The box around a local rectangle of `n` once mapped by `map` (local world units to any
// 2D space).
template <typename Map>
RectF BoundsOf(const Node* n, const RectF& r, Map map) {
  // All four corners are mapped because a rotation can make any of them the outermost, and
  // ScreenToDesign turns top into bottom.
  const Vector2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector2& c : corners) {
    const Vector2 s = map(n->LocalToWorld(c));
    x0 = std::fmin(x0, s.x);
    y0 = std::fmin(y0, s.y);
    x1 = std::fmax(x1, s.x);
    y1 = std::fmax(y1, s.y);
  }
  return RectF{x0, y0, x1 - x0, y1 - y0};
}

// Searches depth first, a parent before its children, and returns the first match. An inactive
// node is not returned, though the search still goes on below it.
Node* FindByTail(Node* n, const std::string& tail) {
  if (n->ActiveInHierarchy() && EndsWithPath(n->Path(), tail)) return n;
  for (int i = 0; i < n->ChildCount(); ++i)
    if (Node* f = FindByTail(n->Child(i), tail)) return f;
  return nullptr;
}
}  // namespace

PlayDriver::PlayDriver(App& app) : app_(&app) {}

PlayDriver::~PlayDriver() = default;

void PlayDriver::StepFrames(int frames) {
  if (frames <= 0) return;
  // Fast mode runs the frames one by one, so that a quit in the middle ends the loop.
  if (app_->Config().fast) {
    for (int i = 0; i < frames && !app_->QuitRequested(); ++i) app_->StepFrame();
    return;
  }
  // A paced app keeps its frame rate; its loop also ends on a quit.
  if (!app_->QuitRequested()) app_->Run(frames);
}

int PlayDriver::FramesFor(double seconds) const {
  // Rounds up, so 0.51 s at 60 frames per second (30.6) takes 31 frames. The small margin absorbs
  // rounding: a product a hair above 7 stays at 7 and does not become 8.
  return static_cast<int>(std::ceil(seconds * app_->Config().framesPerSecond - 1e-6));
}

void PlayDriver::StepSeconds(double seconds) {
  int frames = FramesFor(seconds);
  // Even zero seconds runs one frame.
  StepFrames(frames < 1 ? 1 : frames);
}

// The condition is tested before each frame and once more after the last, so something that comes
// true in the final frame still counts. With a limit of 3 frames it is asked up to 4 times; with a
// limit of 0, once.
bool PlayDriver::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  int limit = FramesFor(maxSeconds);
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    if (app_->QuitRequested()) return false;
    StepFrames(1);
  }
  return done();
}

Node* PlayDriver::Find(const std::string& path) const {
  Node* root = app_->Tree().Root();
  // An exact path from the root wins over a matching tail elsewhere in the tree.
  if (Node* n = root->Find(path)) return n;
  return FindByTail(root, path);
}

Vector2 PlayDriver::ScreenPositionOf(const Node* n) const {
  const Camera& cam = app_->Tree().GetCamera();
  if (!n) return {};
  Vector2 world;
  if (n->IsInterface()) {
    world = n->LocalToWorld(n->LocalRect().Center());
  } else if (auto* h = n->GetComponent<HitArea>()) {
    // A hit area may lie away from the node's origin, so the press aims at its offset.
    world = n->LocalToWorld(h->offset);
  } else {
    world = n->WorldPosition().XY();
  }
  return cam.WorldToScreen(world);
}

Vector2 PlayDriver::ScreenPosition(const std::string& path) const {
  return ScreenPositionOf(Find(path));
}

RectF PlayDriver::ScreenRectOf(const Node* n) const {
  const Camera& cam = app_->Tree().GetCamera();
  // A node without an interface rectangle gets a small box around its origin, 0.1 local units
  // wide, so that overlap and movement tests have an area to work with.
  const RectF r = n->IsInterface() ? n->LocalRect() : RectF{-0.05f, -0.05f, 0.1f, 0.1f};
  return BoundsOf(n, r, [&cam](Vector2 world) { return cam.WorldToScreen(world); });
}

RectF PlayDriver::DesignRectOf(const Node* n) const {
  const Camera& cam = app_->Tree().GetCamera();
  auto toDesign = [&](Vector2 world) { return ScreenToDesign(cam.WorldToScreen(world)); };
  if (!n->IsInterface()) {
    const auto* sprite = n->GetComponent<SpriteRenderer>();
    if (!sprite) sprite = n->GetComponentInChildren<SpriteRenderer>();
    // The sprite may sit on a child, and its bounds are local to that child, so they are mapped
    // from the sprite's node and not from n.
    if (sprite) return BoundsOf(sprite->GetNode(), sprite->LocalBounds(), toDesign);
  }
  const RectF r = n->IsInterface() ? n->LocalRect() : RectF{-0.05f, -0.05f, 0.1f, 0.1f};
  return BoundsOf(n, r, toDesign);
}

// A missing node, a node without text and an empty text all give the same empty string.
std::string PlayDriver::ReadTextOf(const Node* n) const {
  if (!n) return {};
  Text* t = n->GetComponent<Text>();
  if (!t) t = n->GetComponentInChildren<Text>(true);
  return t ? t->PlainText() : std::string();
}

std::string PlayDriver::ReadText(const std::string& path) const { return ReadTextOf(Find(path)); }

bool PlayDriver::IsVisibleNode(const Node* n) const {
  if (!n || !n->ActiveInHierarchy() || n->IsDestroying() || n->Tree() != &app_->Tree())
    return false;
  if (CanvasGroup::AlphaAt(n) <= 0) return false;
  if (auto* g = n->GetComponent<Graphic>(); g && g->GetAlpha() <= 0) return false;
  const Camera& cam = app_->Tree().GetCamera();
  RectF screen{0, 0, static_cast<float>(cam.ScreenWidth()), static_cast<float>(cam.ScreenHeight())};
  return ScreenRectOf(n).Overlaps(screen);
}

bool PlayDriver::IsVisible(const std::string& path) const { return IsVisibleNode(Find(path)); }

// Tests a single point, the one Press would use, and accepts a hit on a descendant. A node covered
// only at that point counts as not hittable.
bool PlayDriver::IsHittable(const std::string& path) const {
  Node* n = Find(path);
  if (!n) return false;
  EventSystem::Hit hit = TopTargetAt(ScreenPositionOf(n));
  return hit.node && hit.node->IsChildOf(n);
}

EventSystem::Hit PlayDriver::TopTargetAt(Vector2 screen) const {
  return app_->Events().Raycast(screen);
}

Vector2 PlayDriver::DesignToScreen(Vector2 design) const {
  const Camera& cam = app_->Tree().GetCamera();
  // The canvas has its origin in the centre and y pointing up, so design {0, 0} becomes {-width /
  // 2, height / 2}, the top left corner.
  return cam.CanvasToScreen(
      {design.x - Camera::kDesignWidth / 2, Camera::kDesignHeight / 2 - design.y});
}

// A distance has no origin to shift, so only the scale and the direction of y apply: at scale 2,
// {10, 5} becomes {20, -10}.
Vector2 PlayDriver::DesignDeltaToScreen(Vector2 delta) const {
  const float scale = app_->Tree().GetCamera().CanvasToScreenScale();
  return {delta.x * scale, -delta.y * scale};
}

Vector2 PlayDriver::ScreenToDesign(Vector2 screen) const {
  const Vector2 canvas = app_->Tree().GetCamera().ScreenToCanvas(screen);
  return {canvas.x + Camera::kDesignWidth / 2, Camera::kDesignHeight / 2 - canvas.y};
}

bool PlayDriver::Press(const std::string& path) {
  Node* n = Find(path);
  if (!n) {
    spdlog::warn("driver: no node \"{}\" to press", path);
    return false;
  }
  // Asked before the press, since PressAt runs a frame that may change the scene. The press is
  // sent either way, and the result tells what was on top beforehand, not where it landed.
  bool onTarget = IsHittable(path);
  PressAt(ScreenPositionOf(n));
  return onTarget;
}

// Lets go at the last position pressed or moved to, and does nothing when no press is open.
void PlayDriver::Release() {
  if (!pressing_) return;
  ReleaseAt(pressPosition_);
}

bool PlayDriver::Tap(const std::string& path) {
  bool hit = Press(path);
  Release();
  return hit;
}

bool PlayDriver::Hold(const std::string& path, double seconds) {
  bool hit = Press(path);
  StepSeconds(seconds);
  Release();
  return hit;
}

bool PlayDriver::Drag(const std::string& path, Vector2 by, int steps) {
  Node* n = Find(path);
  if (!n) return false;
  bool hit = IsHittable(path);
  Vector2 from = ScreenPositionOf(n);
  DragBetween(from, from + by, steps);
  return hit;
}

void PlayDriver::PressAt(Vector2 screen, int pointerId) {
  Post(InputEvent::Pointer(InputEvent::Type::PointerDown, screen, pointerId));
  pressPosition_ = screen;
  pressing_ = true;
  StepFrames(1);
}

void PlayDriver::MoveTo(Vector2 screen, int pointerId) {
  Post(InputEvent::Pointer(InputEvent::Type::PointerMove, screen, pointerId));
  // Keeps the position current, so a later Release happens where the pointer has gone and not
  // where it went down.
  pressPosition_ = screen;
  StepFrames(1);
}

void PlayDriver::ReleaseAt(Vector2 screen, int pointerId) {
  Post(InputEvent::Pointer(InputEvent::Type::PointerUp, screen, pointerId));
  pressing_ = false;
  StepFrames(1);
}

void PlayDriver::TapAt(Vector2 screen) {
  PressAt(screen);
  ReleaseAt(screen);
}

void PlayDriver::DragBetween(Vector2 from, Vector2 to, int steps) {
  PressAt(from);
  // At least one step, which also keeps the division below from being by zero. With 4 steps the
  // moves land at 0.25, 0.5, 0.75 and 1, and the whole drag takes 6 frames with the press and the
  // release.
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  ReleaseAt(to);
}

void PlayDriver::Wheel(Vector2 screen, float steps) {
  InputEvent e = InputEvent::Pointer(InputEvent::Type::Wheel, screen);
  e.wheel = steps;
  Post(e);
  StepFrames(1);
}

void PlayDriver::Key(int sdlKey) {
  Post(InputEvent::Key(InputEvent::Type::KeyDown, sdlKey));
  // A frame runs between down and up, so code that looks at the key once per frame can see it
  // held.
  StepFrames(1);
  Post(InputEvent::Key(InputEvent::Type::KeyUp, sdlKey));
  StepFrames(1);
}

void PlayDriver::KeyHold(int sdlKey, int frames) {
  Post(InputEvent::Key(InputEvent::Type::KeyDown, sdlKey));
  StepFrames(frames < 1 ? 1 : frames);
  Post(InputEvent::Key(InputEvent::Type::KeyUp, sdlKey));
  StepFrames(1);
}

void PlayDriver::KeyDown(int sdlKey) {
  Post(InputEvent::Key(InputEvent::Type::KeyDown, sdlKey));
  StepFrames(1);
}

void PlayDriver::KeyUp(int sdlKey) {
  Post(InputEvent::Key(InputEvent::Type::KeyUp, sdlKey));
  StepFrames(1);
}

void PlayDriver::HoldAt(Vector2 screen, double seconds) {
  PressAt(screen);
  StepSeconds(seconds);
  ReleaseAt(screen);
}

// The right button travels as tilt events and leaves pressing_ alone, so Release does not end it;
// RightReleaseAt does.
void PlayDriver::RightPressAt(Vector2 screen) {
  InputEvent e = InputEvent::Of(InputEvent::Type::TiltDown);
  e.position = screen;
  Post(e);
  StepFrames(1);
}

void PlayDriver::RightReleaseAt(Vector2 screen) {
  InputEvent e = InputEvent::Of(InputEvent::Type::TiltUp);
  e.position = screen;
  Post(e);
  StepFrames(1);
}

void PlayDriver::RightDragBetween(Vector2 from, Vector2 to, int steps) {
  RightPressAt(from);
  steps = steps < 1 ? 1 : steps;
  // The mouse's moves while the right button is held, as a window delivers them.
  for (int i = 1; i <= steps; ++i) {
    // Posted directly and not through MoveTo, which would overwrite the position kept for the left
    // press.
    Post(InputEvent::Pointer(InputEvent::Type::PointerMove,
                             Vector2::Lerp(from, to, static_cast<float>(i) / steps)));
    StepFrames(1);
  }
  RightReleaseAt(to);
}

void PlayDriver::Background() {
  Post(InputEvent::Of(InputEvent::Type::Background));
  StepFrames(1);
}

void PlayDriver::Foreground() {
  Post(InputEvent::Of(InputEvent::Type::Foreground));
  StepFrames(1);
}

// Checks once per frame until the node can be pressed, the time runs out or the app quits. On
// failure it returns null and why holds the last reason seen.
Node* PlayDriver::WaitPressable(const std::string& path, std::string* why) {
  const int limit = FramesFor(stepTimeout_);
  NodeRef seen;
  RectF previous;
  for (int frame = 0;; ++frame) {
    Node* n = Find(path);
    if (!n) {
      *why = "no node at \"" + path + "\"";
      seen = NodeRef();
    } else {
      // The saved rectangle is of use only if the path still leads to the same node; one that was
      // replaced in between starts its stillness test afresh.
      const bool same = seen.Get() == n;
      *why = actionability::WhyNot(*this, n, same ? &previous : nullptr);
      if (why->empty()) return n;
      seen = n->Ref();
      previous = ScreenRectOf(n);
    }
    // Tested after the check, so even a timeout of zero gives the node one chance.
    if (frame >= limit || app_->QuitRequested()) return nullptr;
    StepFrames(1);
  }
}

bool PlayDriver::PressChecked(Node* node, std::string* why) {
  // The press runs a frame in which the node may be destroyed, so afterwards it is reached through
  // the reference and not through the raw pointer.
  const NodeRef target = node->Ref();
  const int64_t before = app_->Events().LastPress().serial;
  PressAt(ScreenPositionOf(node));
  const EventSystem::Press& press = app_->Events().LastPress();
  // An unchanged serial means that the event system took no press during that frame, so press.node
  // would describe an older one.
  if (press.serial == before) {
    *why = "the press was not handled (the game stopped)";
    return false;
  }
  Node* landed = press.node.Get();
  Node* named = target.Get();
  // On success the pointer stays down, and the caller decides when to release it.
  if (landed && named && landed->IsChildOf(named)) return true;
  *why = landed ? "the press landed on " + actionability::ShortPath(*this, landed)
                : std::string("the press reached no node");
  // A press that landed elsewhere is let go here, so that the next action does not start with the
  // pointer down.
  Release();
  return false;
}

bool PlayDriver::PressWhenReady(const std::string& path, std::string* why) {
  Node* n = WaitPressable(path, why);
  return n && PressChecked(n, why);
}

bool PlayDriver::TapWhenReady(const std::string& path, std::string* why) {
  if (!PressWhenReady(path, why)) return false;
  Release();
  return true;
}

bool PlayDriver::HoldWhenReady(const std::string& path, double seconds, std::string* why) {
  if (!PressWhenReady(path, why)) return false;
  StepSeconds(seconds);
  Release();
  return true;
}

bool PlayDriver::DragWhenReady(const std::string& path, Vector2 by, int steps, std::string* why) {
  if (!PressWhenReady(path, why)) return false;
  // The pointer is already down at this point, so the moves are sent from here; DragBetween would
  // press a second time.
  const Vector2 from = pressPosition_;
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i)
    MoveTo(Vector2::Lerp(from, from + by, static_cast<float>(i) / steps));
  ReleaseAt(from + by);
  return true;
}

void PlayDriver::TypeText(const std::string& text) {
  Post(InputEvent::Text(text));
  StepFrames(1);
}

void PlayDriver::SetAcceleration(Vector3 g) { app_->SetScriptedAcceleration(g); }

bool PlayDriver::Screenshot(const std::string& file) {
  Renderer* r = app_->GetRenderer();
  if (!r) return false;
  // Draws the tree anew, so the picture shows its present state and not the last frame the loop
  // drew.
  DrawPass::Render(app_->Tree(), *r, app_->Config().clearColor);
  return r->SaveScreenshot(file);
}
