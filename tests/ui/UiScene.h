#pragma once

// A game-like scene for interface tests, run by the engine's test driver: a 750 × 1334
// screen, a root canvas with the two dialog layers and the prompt layer handed to SceneTool,
// the real templates and atlases, and input delivered as a player's finger would.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/state/GameManager.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/FileSource.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/SceneTree.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/testing/TestDriver.h"
#include "engine/text/TextEngine.h"
#include "support/FreshGame.h"
#include "ui/UiRegistry.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseScene.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/CoinParticle.h"

class UiScene : private FreshGame {
 public:
  static constexpr float kDt = 1.f / 30.f;

  // `offscreen` draws real pixels (screenshots); otherwise nothing is drawn.
  explicit UiScene(bool offscreen = false)
      : driver_(TestDriver::Options{750, 1334, offscreen, 30}) {
    RegisterEngineComponents();
    RegisterUiComponents();

    Renderer* renderer = driver_.GetApp().GetRenderer();
    if (!renderer) {
      fallback_ = std::make_unique<HeadlessRenderer>(750, 1334);
      renderer = fallback_.get();
    }
    // Texts and glyph art only where pixels are drawn.
    if (renderer->NeedsPixels()) {
      text_ = std::make_unique<TextEngine>(*renderer);
      TextEngine::SetInstance(text_.get());
    }
    library_ = std::make_unique<SpriteLibrary>(*renderer, text_.get());
    SpriteLibrary::SetInstance(library_.get());
    DirectorySource assets(PETNEST_ASSETS_DIR);
    for (const char* atlas : {"ui", "effect", "img", "build", "role", "roleui"}) {
      std::string error;
      EXPECT_TRUE(library_->LoadAtlas(atlas, assets, &error)) << atlas << ": " << error;
    }
    TemplateLibrary& templates = TemplateLibrary::Instance();
    templates.SetDirectory(PETNEST_ASSETS_DIR);
    templates.ClearCache();
    templates.SetStrict(true);

    canvas = Tree().Root()->CreateChild("Canvas", Node::Kind::Interface);
    canvas->AddComponent<Canvas>();
    dialogLayer = Layer("dialogCtn");
    topLayer = Layer("topdialogCtn");
    promptLayer = Layer("topCanvas");
    SceneTool::Get().dialogCtn = dialogLayer->Ref();
    SceneTool::Get().topdialogCtn = topLayer->Ref();
    SceneTool::Get().promptPar = promptLayer->Ref();
  }

  ~UiScene() {
    SpriteLibrary::SetInstance(nullptr);
    if (text_) TextEngine::SetInstance(nullptr);
  }

  TestDriver& Driver() { return driver_; }
  SceneTree& Tree() { return driver_.Tree(); }
  SpriteLibrary& Sprites() { return *library_; }
  const Camera& GetCamera() { return Tree().GetCamera(); }

  // A full-screen interface container under the canvas.
  Node* Layer(const std::string& name) {
    Node* layer = canvas->CreateChild(name, Node::Kind::Interface);
    layer->SetAnchors({0, 0}, {1, 1});
    layer->SetSizeDelta({0, 0});
    return layer;
  }

  Node* Instantiate(const std::string& key, Node* parent) {
    return TemplateLibrary::Instance().Instantiate(key, parent);
  }

  void Frames(int n) { driver_.StepFrames(n); }
  void Seconds(float seconds) { driver_.StepSeconds(seconds); }

  Vector2 ScreenOf(const Node* node) { return driver_.ScreenPositionOf(node); }
  // Screen position of a point given in canvas units from the screen centre.
  Vector2 ScreenAt(Vector2 canvasPoint) { return GetCamera().CanvasToScreen(canvasPoint); }

  // Each of these steps one frame, in which the input is handled.
  void Down(Vector2 screen) { driver_.PressAt(screen); }
  void Move(Vector2 screen) { driver_.MoveTo(screen); }
  void Up(Vector2 screen) { driver_.ReleaseAt(screen); }
  void Tap(Vector2 screen) { driver_.TapAt(screen); }
  void Tap(const Node* node) { driver_.TapAt(ScreenOf(node)); }
  void Drag(Vector2 from, Vector2 to, int steps) { driver_.DragBetween(from, to, steps); }

  Node* canvas = nullptr;
  Node* dialogLayer = nullptr;
  Node* topLayer = nullptr;
  Node* promptLayer = nullptr;

 private:
  TestDriver driver_;
  std::unique_ptr<Renderer> fallback_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<SpriteLibrary> library_;
};
