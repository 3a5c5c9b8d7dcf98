#include "engine/testing/TestDriver.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <functional>

#include "engine/draw/DrawPass.h"
#include "engine/input/HitArea.h"
#include "engine/render/RendererFactory.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace {
std::unique_ptr<Renderer> MakeRenderer(const TestDriver::Options& o) {
  RendererOptions r;
  r.kind = o.offscreen ? RendererKind::Offscreen : RendererKind::Headless;
  r.width = o.width;
  r.height = o.height;
  r.designWidth = 0;
  r.designHeight = 0;
  std::string error;
  auto renderer = CreateRenderer(r, &error);
  if (!renderer) spdlog::error("test driver: no renderer ({})", error);
  return renderer;
}

bool EndsWithPath(const std::string& full, const std::string& tail) {
  if (tail.size() > full.size()) return false;
  if (full.compare(full.size() - tail.size(), tail.size(), tail) != 0) return false;
  return full.size() == tail.size() || full[full.size() - tail.size() - 1] == '/';
}

Node* FindByTail(Node* n, const std::string& tail) {
  if (n->ActiveInHierarchy() && EndsWithPath(n->Path(), tail)) return n;
  for (int i = 0; i < n->ChildCount(); ++i)
    if (Node* f = FindByTail(n->Child(i), tail)) return f;
  return nullptr;
}
}  // namespace

TestDriver::TestDriver() : TestDriver(Options{}) {}

TestDriver::TestDriver(Options options) {
  AppConfig config;
  config.fast = true;
  config.useDeviceSensor = false;
  config.framesPerSecond = options.framesPerSecond;
  owned_ = std::make_unique<App>(config, MakeRenderer(options));
  app_ = owned_.get();
  app_->Tree().GetCamera().Fit(options.width, options.height);
}

TestDriver::TestDriver(App& app) : app_(&app) {}

TestDriver::~TestDriver() {
  if (scriptedInstalled_ && Accelerometer::Source() == &scripted_)
    Accelerometer::SetSource(previousSource_);
}

void TestDriver::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) app_->StepFrame();
}

void TestDriver::StepSeconds(double seconds) {
  int frames = static_cast<int>(std::ceil(seconds * app_->Config().framesPerSecond - 1e-6));
  StepFrames(frames < 1 ? 1 : frames);
}

bool TestDriver::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  int limit = static_cast<int>(std::ceil(maxSeconds * app_->Config().framesPerSecond));
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    app_->StepFrame();
  }
  return done();
}

Node* TestDriver::Find(const std::string& path) const {
  Node* root = app_->Tree().Root();
  if (Node* n = root->Find(path)) return n;
  return FindByTail(root, path);
}

Vector2 TestDriver::ScreenPositionOf(const Node* n) const {
  const Camera& cam = app_->Tree().GetCamera();
  if (!n) return {};
  Vector2 world;
  if (n->IsInterface()) {
    world = n->LocalToWorld(n->LocalRect().Center());
  } else if (auto* h = n->GetComponent<HitArea>()) {
    world = n->LocalToWorld(h->offset);
  } else {
    world = n->WorldPosition().XY();
  }
  return cam.WorldToScreen(world);
}

Vector2 TestDriver::ScreenPosition(const std::string& path) const {
  return ScreenPositionOf(Find(path));
}

Vector3 TestDriver::WorldPosition(const std::string& path) const {
  Node* n = Find(path);
  return n ? n->WorldPosition() : Vector3{};
}

Vector2 TestDriver::AnchoredPosition(const std::string& path) const {
  Node* n = Find(path);
  return n ? n->AnchoredPosition() : Vector2{};
}

std::string TestDriver::ReadText(const std::string& path) const {
  Node* n = Find(path);
  if (!n) return {};
  Text* t = n->GetComponent<Text>();
  if (!t) t = n->GetComponentInChildren<Text>(true);
  return t ? t->PlainText() : std::string();
}

bool TestDriver::IsVisible(const std::string& path) const {
  Node* n = Find(path);
  if (!n || !n->ActiveInHierarchy() || n->IsDestroying() || n->Tree() != &app_->Tree())
    return false;
  if (CanvasGroup::AlphaAt(n) <= 0) return false;
  if (auto* g = n->GetComponent<Graphic>(); g && g->GetAlpha() <= 0) return false;
  const Camera& cam = app_->Tree().GetCamera();
  RectF r = n->IsInterface() ? n->LocalRect() : RectF{-0.05f, -0.05f, 0.1f, 0.1f};
  Vector2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& c : corners) {
    Vector2 s = cam.WorldToScreen(n->LocalToWorld(c));
    x0 = std::fmin(x0, s.x);
    y0 = std::fmin(y0, s.y);
    x1 = std::fmax(x1, s.x);
    y1 = std::fmax(y1, s.y);
  }
  RectF screen{0, 0, static_cast<float>(cam.ScreenWidth()), static_cast<float>(cam.ScreenHeight())};
  return RectF{x0, y0, x1 - x0, y1 - y0}.Overlaps(screen);
}

bool TestDriver::IsHittable(const std::string& path) const {
  Node* n = Find(path);
  if (!n) return false;
  EventSystem::Hit hit = app_->Events().Raycast(ScreenPositionOf(n));
  return hit.node && hit.node->IsChildOf(n);
}

bool TestDriver::Press(const std::string& path) {
  Node* n = Find(path);
  if (!n) {
    spdlog::warn("test driver: no node \"{}\" to press", path);
    return false;
  }
  bool onTarget = IsHittable(path);
  PressAt(ScreenPositionOf(n));
  return onTarget;
}

void TestDriver::Release() {
  if (!pressing_) return;
  ReleaseAt(pressPosition_);
}

bool TestDriver::Tap(const std::string& path) {
  bool hit = Press(path);
  Release();
  return hit;
}

bool TestDriver::Hold(const std::string& path, double seconds) {
  bool hit = Press(path);
  StepSeconds(seconds);
  Release();
  return hit;
}

bool TestDriver::Drag(const std::string& path, Vector2 by, int steps) {
  Node* n = Find(path);
  if (!n) return false;
  bool hit = IsHittable(path);
  Vector2 from = ScreenPositionOf(n);
  DragBetween(from, from + by, steps);
  return hit;
}

void TestDriver::PressAt(Vector2 screen, int pointerId) {
  Post(InputEvent::Pointer(InputEvent::Type::PointerDown, screen, pointerId));
  pressPosition_ = screen;
  pressing_ = true;
  StepFrames(1);
}

void TestDriver::MoveTo(Vector2 screen, int pointerId) {
  Post(InputEvent::Pointer(InputEvent::Type::PointerMove, screen, pointerId));
  pressPosition_ = screen;
  StepFrames(1);
}

void TestDriver::ReleaseAt(Vector2 screen, int pointerId) {
  Post(InputEvent::Pointer(InputEvent::Type::PointerUp, screen, pointerId));
  pressing_ = false;
  StepFrames(1);
}

void TestDriver::TapAt(Vector2 screen) {
  PressAt(screen);
  ReleaseAt(screen);
}

void TestDriver::DragBetween(Vector2 from, Vector2 to, int steps) {
  PressAt(from);
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  ReleaseAt(to);
}

void TestDriver::Wheel(Vector2 screen, float steps) {
  InputEvent e = InputEvent::Pointer(InputEvent::Type::Wheel, screen);
  e.wheel = steps;
  Post(e);
  StepFrames(1);
}

void TestDriver::Key(int sdlKey) {
  Post(InputEvent::Key(InputEvent::Type::KeyDown, sdlKey));
  StepFrames(1);
  Post(InputEvent::Key(InputEvent::Type::KeyUp, sdlKey));
  StepFrames(1);
}

void TestDriver::SetAcceleration(Vector3 g) {
  if (!scriptedInstalled_) {
    previousSource_ = Accelerometer::Source();
    Accelerometer::SetSource(&scripted_);
    scriptedInstalled_ = true;
  }
  scripted_.Set(g);
}

bool TestDriver::Screenshot(const std::string& file) {
  Renderer* r = app_->GetRenderer();
  if (!r) return false;
  DrawPass::Render(app_->Tree(), *r, app_->Config().clearColor);
  return r->SaveScreenshot(file);
}

std::string TestDriver::DescribeTree() const {
  std::string out;
  std::function<void(const Node*, int)> walk = [&](const Node* n, int depth) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + n->Name() +
           (n->ActiveSelf() ? "" : " (inactive)") + "\n";
    for (int i = 0; i < n->ChildCount(); ++i) walk(n->Child(i), depth + 1);
  };
  walk(app_->Tree().Root(), 0);
  return out;
}
