#pragma once

// A headless scene for interface tests: a 750 × 1334 screen, a root canvas with the two
// dialog layers and the prompt layer, the real templates and atlases, and input delivered
// through the event system as a player's finger would.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/state/GameManager.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/FileSource.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/SceneTree.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/TextEngine.h"
#include "ui/UiRegistry.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseScene.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/CoinParticle.h"

class UiScene {
 public:
  static constexpr float kDt = 1.f / 30.f;

  explicit UiScene(std::unique_ptr<Renderer> renderer = nullptr) {
    GameManager::ResetForTests();
    BaseDialog::ResetForTests();
    BaseScene::ResetForTests();
    SceneTool::Reset();
    CoinParticle::coinParticleAry.clear();
    RegisterEngineComponents();
    RegisterUi();

    renderer_ = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>(750, 1334);
    // Texts and glyph art only where pixels are drawn (screenshots).
    if (renderer_->NeedsPixels()) {
      text_ = std::make_unique<TextEngine>(*renderer_);
      TextEngine::SetInstance(text_.get());
    }
    library_ = std::make_unique<SpriteLibrary>(*renderer_, text_.get());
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

    tree_ = std::make_unique<SceneTree>();
    tree_->GetCamera().Fit(750, 1334);
    events_ = std::make_unique<EventSystem>(*tree_);
    canvas = tree_->Root()->CreateChild("Canvas", Node::Kind::Interface);
    canvas->AddComponent<Canvas>();
    dialogLayer = Layer("dialogCtn");
    topLayer = Layer("topdialogCtn");
    promptLayer = Layer("topCanvas");
    SceneTool::dialogCtn = dialogLayer->Ref();
    SceneTool::topdialogCtn = topLayer->Ref();
    SceneTool::promptPar = promptLayer->Ref();
  }

  ~UiScene() {
    SceneTool::Reset();
    events_.reset();
    tree_.reset();
    SpriteLibrary::SetInstance(nullptr);
    if (text_) TextEngine::SetInstance(nullptr);
    TemplateLibrary::Instance().SetStrict(false);
  }

  SceneTree& Tree() { return *tree_; }
  SpriteLibrary& Sprites() { return *library_; }
  Renderer& GetRenderer() { return *renderer_; }
  const Camera& GetCamera() const { return tree_->GetCamera(); }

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

  void Frames(int n) {
    for (int i = 0; i < n; ++i) tree_->Step(kDt);
  }
  // Whole frames covering `seconds` of game time.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

  // Screen position of a node's pivot.
  Vector2 ScreenOf(const Node* node) const {
    return tree_->GetCamera().WorldToScreen(node->WorldPosition().XY());
  }
  // Screen position of a point given in canvas units from the screen centre.
  Vector2 ScreenAt(Vector2 canvasPoint) const {
    return tree_->GetCamera().CanvasToScreen(canvasPoint);
  }

  void Down(Vector2 screen, int id = 0) { Send(InputEvent::Type::PointerDown, screen, id); }
  void Move(Vector2 screen, int id = 0) { Send(InputEvent::Type::PointerMove, screen, id); }
  void Up(Vector2 screen, int id = 0) { Send(InputEvent::Type::PointerUp, screen, id); }
  // A press and release at one point, a frame apart.
  void Tap(Vector2 screen) {
    Down(screen);
    Frames(1);
    Up(screen);
    Frames(1);
  }
  void Tap(const Node* node) { Tap(ScreenOf(node)); }
  // A drag from `from` to `to` in `steps` moves, one frame each.
  void Drag(Vector2 from, Vector2 to, int steps) {
    Down(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Move(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
      Frames(1);
    }
    Up(to);
    Frames(1);
  }

  Node* canvas = nullptr;
  Node* dialogLayer = nullptr;
  Node* topLayer = nullptr;
  Node* promptLayer = nullptr;

 private:
  void Send(InputEvent::Type type, Vector2 screen, int id) {
    events_->Handle(InputEvent::Pointer(type, screen, id));
  }

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<SpriteLibrary> library_;
  std::unique_ptr<SceneTree> tree_;
  std::unique_ptr<EventSystem> events_;
};
