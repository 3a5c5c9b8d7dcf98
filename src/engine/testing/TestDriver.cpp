/*
 * Builds an app for tests from a few options and adds readers to PlayDriver. The app is made
 * before the PlayDriver base that refers to it, and the readers look nodes up by path in the
 * running tree.
 */
#include "engine/testing/TestDriver.h"

#include <spdlog/spdlog.h>

#include <functional>

#include "engine/render/RendererFactory.h"
#include "engine/scene/Node.h"

namespace {
std::unique_ptr<App> MakeApp(const TestDriver::Options& o) {
  RendererOptions r;
  r.kind = o.offscreen ? RendererKind::Offscreen : RendererKind::Headless;
  r.width = o.width;
  r.height = o.height;
  r.designWidth = 0;
  r.designHeight = 0;
  std::string error;
  auto renderer = CreateRenderer(r, &error);
  if (!renderer) spdlog::error("test driver: no renderer ({})", error);

  AppConfig config;
  config.fast = true;
  config.useDeviceSensor = false;
  config.framesPerSecond = o.framesPerSecond;
  auto app = std::make_unique<App>(config, std::move(renderer));
  app->Tree().GetCamera().Fit(o.width, o.height);
  return app;
}
}  // namespace

TestDriver::TestDriver() : TestDriver(Options{}) {}

// Bases are constructed in the order the class lists them, so `owned` is filled before PlayDriver
// takes a reference to it.
TestDriver::TestDriver(Options options) : OwnedApp{MakeApp(options)}, PlayDriver(*owned) {}

TestDriver::TestDriver(App& app) : PlayDriver(app) {}

Vector3 TestDriver::WorldPosition(const std::string& path) const {
  Node* n = Find(path);
  // A path without a node gives zeros, the same as a node at the origin, so check that the node
  // exists where that matters.
  return n ? n->WorldPosition() : Vector3{};
}

Vector2 TestDriver::AnchoredPosition(const std::string& path) const {
  Node* n = Find(path);
  return n ? n->AnchoredPosition() : Vector2{};
}

std::string TestDriver::DescribeTree() const {
  std::string out;
  std::function<void(const Node*, int)> walk = [&](const Node* n, int depth) {
    // Two spaces per level; the mark shows the node's own flag, so children of an inactive node
    // can appear unmarked.
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + n->Name() +
           (n->ActiveSelf() ? "" : " (inactive)") + "\n";
    for (int i = 0; i < n->ChildCount(); ++i) walk(n->Child(i), depth + 1);
  };
  walk(Tree().Root(), 0);
  return out;
}
