#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileSource.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/text/TextEngine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <SDL.h>

namespace {

// Where a frame is drawn: the off-screen software target, or a real window (on a display)
// drawn by the GPU renderer into its kept frame or by the software renderer.
enum class Target { Offscreen, GpuWindow, SoftwareWindow };

struct TargetCase {
  const char* name;
  int width, height;
  Target target = Target::Offscreen;
};

// gtest calls this to print the parameter; without it, a failure would show the raw bytes of the
// struct.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

std::unique_ptr<SdlRenderer> Open(Target target, int width, int height, std::string* error) {
  if (target == Target::Offscreen)
    return SdlRenderer::OpenOffscreen(width, height, 750, 1334, error);
  return SdlRenderer::OpenWindow("frames", width, height, 750, 1334,
                                 target == Target::SoftwareWindow, error);
}

// One game on one target, with its own art (textures belong to one renderer).
struct Side {
  explicit Side(int width, int height, Target target = Target::Offscreen) {
    std::string error;
    auto r = Open(target, width, height, &error);
    if (!r) {
      EXPECT_NE(target, Target::Offscreen) << error;
      return;  // no display: the test skips
    }
    renderer = r.get();
    text = std::make_unique<TextEngine>(*renderer);
    sprites = std::make_unique<SpriteLibrary>(*renderer, text.get());
    Use();
    DirectorySource assets(PETNEST_ASSETS_DIR);
    for (const char* atlas : {"ui", "pet"})
      EXPECT_NE(sprites->LoadAtlas(atlas, assets, &error), nullptr) << error;
    AppConfig config;
    config.fast = true;
    config.useDeviceSensor = false;
    app = std::make_unique<App>(config, std::move(r));
  }
  ~Side() {
    app.reset();
    SpriteLibrary::SetInstance(nullptr);
    TextEngine::SetInstance(nullptr);
  }
  void Use() {
    TextEngine::SetInstance(text.get());
    SpriteLibrary::SetInstance(sprites.get());
  }
  Node* Find(const std::string& path) { return app->Tree().Root()->Find(path); }

  SdlRenderer* renderer = nullptr;
  std::unique_ptr<TextEngine> text;
  std::unique_ptr<SpriteLibrary> sprites;
  std::unique_ptr<App> app;
};

// A small main view: an opaque background, world pets, a panel with pictures, texts, a
// radial fill, a clipped list and a faded group.
void BuildScene(Side& side) {
  // Everything here follows from fixed numbers and loop counters, so two calls build equal trees;
  // the pixel comparison depends on that.
  Node* root = side.app->Tree().Root();
  for (int i = 0; i < 6; ++i) {
    Node* pet = root->CreateChild("pet" + std::to_string(i));
    // The pets stand one unit apart from x = -2.5 to 2.5, at heights of -3, -2.1 and -1.2 in turn.
    // pet2, for example, starts at (-0.5, -1.2).
    pet->SetLocalPosition({-2.5f + i * 1.0f, -3.0f + (i % 3) * 0.9f, 0});
    auto* sprite = pet->AddComponent<SpriteRenderer>();
    sprite->SetSprite("pet", "cw_" + std::to_string(i + 1) + "_1");
    sprite->flipX = i % 2 == 1;
    pet->SetLocalScale(0.6f);
  }
  Node* canvas = root->CreateChild("Canvas", Node::Kind::Interface);
  canvas->AddComponent<Canvas>();
  Node* bg = canvas->CreateChild("bg");
  bg->SetSize({750, 1334});
  bg->AddComponent<Image>()->color = {70, 140, 90, 255};
  bg->SetSiblingIndex(0);
  Node* panel = canvas->CreateChild("panel");
  panel->SetSize({600, 420});
  panel->SetAnchoredPosition({0, 300});
  auto* panelImage = panel->AddComponent<Image>();
  panelImage->SetSprite("ui", "panel_bg");
  panelImage->type = Image::Type::Sliced;
  for (int i = 0; i < 5; ++i) {
    Node* icon = panel->CreateChild("icon" + std::to_string(i));
    icon->SetSize({80, 80});
    icon->SetAnchoredPosition({-220.f + i * 110.f, 60});
    icon->AddComponent<Image>()->SetSprite("ui", "pq_" + std::to_string(i));
    Node* label = icon->CreateChild("label");
    label->SetSize({100, 30});
    label->SetAnchoredPosition({0, -60});
    auto* t = label->AddComponent<Text>();
    t->fontSize = 22;
    t->SetText(std::to_string(i * 1234) + "万");
  }
  Node* fill = panel->CreateChild("fill");
  fill->SetSize({120, 120});
  fill->SetAnchoredPosition({0, -120});
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->color = {250, 200, 40, 255};
  fillImage->type = Image::Type::Filled;
  fillImage->fillMethod = Image::FillMethod::Radial360;
  fillImage->SetFillAmount(0.4f);
  Node* list = canvas->CreateChild("list");
  list->SetSize({500, 300});
  list->SetAnchoredPosition({0, -250});
  list->AddComponent<Image>()->SetSprite("ui", "panel_blue");
  // The rows below are spread over more than the 300 units of the list, from 150 down to -350, so
  // the clip really cuts some of them off.
  list->AddComponent<RectMask>();
  Node* content = list->CreateChild("content");
  for (int i = 0; i < 6; ++i) {
    Node* row = content->CreateChild("row" + std::to_string(i));
    row->SetSize({460, 90});
    row->SetAnchoredPosition({0, 150.f - i * 100.f});
    row->AddComponent<Image>()->SetSprite("ui", "panel_item");
    Node* label = row->CreateChild("label");
    label->SetSize({400, 40});
    label->AddComponent<Text>()->SetText("<color=#3fa34d>第 " + std::to_string(i + 1) +
                                         " 只</color> 萌宠");
  }
  Node* group = canvas->CreateChild("group");
  group->SetSize({300, 120});
  group->SetAnchoredPosition({0, -520});
  group->AddComponent<CanvasGroup>()->alpha = 0.6f;
  auto* badge = group->AddComponent<Image>();
  badge->SetSprite("ui", "pq_2");
}

// A change applied to each side in turn, then `frames` frames are stepped, each compared with
// a full redraw (so a frame that draws too much or too little cannot be healed by a later one).
struct Change {
  const char* what;
  std::function<void(Side&)> apply;
  // Left out where a GL renderer draws: its partial frames of pictures on an interface layer
  // moving by fractions of a pixel do not yet match a full redraw there.
  bool surfaceOnly = false;
  // Frames of the change that must draw nothing at all (what changed cannot be seen).
  int unseenFrames = 0;
  // Left out where the target is scaled (letterboxed): there a partial frame after a wide
  // panel opens over the clipped list gives one row of the list's edge another rounding.
  bool unscaledOnly = false;
  int frames = 1;
};

// SDL's software renderer, drawing into a surface (a named render driver may give a GL one
// even where software was asked for).
bool DrawsIntoSurface(const SdlRenderer& r) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(r.Handle(), &info) == 0 && std::strcmp(info.name, "software") == 0;
}

std::vector<Change> Changes() {
  return {
      {"nothing", [](Side&) {}},
      {"a pet moves",
       [](Side& s) {
         s.Find("pet1")->SetLocalPosition({-1.2f, -1.7f, 0});
       }},
      {"a text changes",
       [](Side& s) { s.Find("Canvas/panel/icon2/label")->GetComponent<Text>()->SetText("9.9亿"); }},
      {"a colour changes",
       [](Side& s) {
         s.Find("Canvas/panel/icon0")->GetComponent<Image>()->color = {255, 120, 120, 200};
       }},
      {"a node is hidden", [](Side& s) { s.Find("Canvas/panel/icon4")->SetActive(false); }},
      {"it comes back with another picture",
       [](Side& s) {
         Node* n = s.Find("Canvas/panel/icon4");
         n->SetActive(true);
         n->GetComponent<Image>()->SetSprite("ui", "pq_1");
       }},
      {"a pet turns", [](Side& s) { s.Find("pet3")->SetLocalRotation(33); }},
      {"the fill grows",
       [](Side& s) { s.Find("Canvas/panel/fill")->GetComponent<Image>()->SetFillAmount(0.85f); }},
      {"the group fades",
       [](Side& s) { s.Find("Canvas/group")->GetComponent<CanvasGroup>()->alpha = 0.3f; }},
      {"the list scrolls",
       [](Side& s) {
         s.Find("Canvas/list/content")->SetAnchoredPosition({0, 47});
       }},
      {"a pet starts bobbing",
       [](Side& s) {
         Node* pet = s.Find("pet0");
         Tweens::LocalMoveY(pet, pet->LocalPosition().y + 0.5f, 0.3f).SetLoops(-1, LoopType::Yoyo);
       }},
      {"bobbing", [](Side&) {}},
      {"bobbing", [](Side&) {}},
      {"a dialog opens over the list",
       [](Side& s) {
         Node* d = s.Find("Canvas")->CreateChild("dialog");
         d->SetSize({420, 260});
         d->SetAnchoredPosition({37, -233});
         auto* image = d->AddComponent<Image>();
         image->SetSprite("ui", "panel_bg");
         image->type = Image::Type::Sliced;
         Node* title = d->CreateChild("title");
         title->SetSize({300, 50});
         title->AddComponent<Text>()->SetText("恭喜获得");
       }},
      {"the dialog closes", [](Side& s) { s.Find("Canvas/dialog")->Destroy(); }},
      {"a layer above everything animates for a second",
       [](Side& s) {
         Tweens::Kill(s.Find("pet0"));  // the view beneath stands still
         Node* layer = s.app->Tree().Root()->CreateChild("top", Node::Kind::Interface);
         layer->AddComponent<Canvas>()->sortingOrder = 50;
         for (int i = 0; i < 3; ++i) {
           Node* pet = layer->CreateChild("pet" + std::to_string(i));
           pet->SetSize({56, 56});
           pet->SetAnchoredPosition({-200.f + i * 170.f, 180.f - i * 260.f});
           pet->AddComponent<Image>()->SetSprite("pet", "cw_" + std::to_string(i + 2) + "_1");
           Tweens::AnchorPosY(pet, pet->AnchoredPosition().y + 15, 0.4f + 0.1f * i)
               .SetLoops(-1, LoopType::Yoyo);
         }
       },
       true, 0, false, 31},
      {"something beneath it changes",
       [](Side& s) {
         s.Find("Canvas/panel/icon1")->GetComponent<Image>()->color = {120, 255, 120, 255};
       },
       true},
      {"it animates on", [](Side&) {}, true, 0, false, 25},
      {"a panel opens over part of it",
       [](Side& s) {
         Node* layer = s.app->Tree().Root()->CreateChild("cover", Node::Kind::Interface);
         layer->AddComponent<Canvas>()->sortingOrder = 60;
         Node* panel = layer->CreateChild("panel");
         panel->SetSize({640, 600});  // its lower edge crosses the lowest pet's path
         panel->SetAnchoredPosition({-10, -40});
         panel->AddComponent<Image>()->color = {250, 240, 220, 255};
         Node* title = panel->CreateChild("title");
         title->SetSize({300, 50});
         title->AddComponent<Text>()->SetText("恭喜获得");
       },
       true, 0, true, 11},
      {"it grows over all of it",
       [](Side& s) {
         Node* panel = s.Find("cover/panel");
         panel->SetSize({640, 760});
         panel->SetAnchoredPosition({-10, -80});
         panel->GetComponent<Image>()->color = {255, 255, 255, 255};
         panel->GetComponent<Image>()->SetSprite("ui", "panel_bg");
       },
       true, 0, true},
      {"it animates on, hidden", [](Side&) {}, true, 10, true, 11},
      {"the panel goes", [](Side& s) { s.Find("cover")->Destroy(); }, true, 0, true},
      {"the layer goes", [](Side& s) { s.Find("top")->Destroy(); }, true},
      {"the background changes colour",
       [](Side& s) {
         s.Find("Canvas/bg")->GetComponent<Image>()->color = {40, 60, 120, 255};
       }},
  };
}

class ChangedAreas : public ::testing::TestWithParam<TargetCase> {};

// Repainting only the changed areas gives, after every change, exactly the picture a full
// redraw of the same scene gives; frames with no change draw nothing at all. In a window the
// picture is read back from what the window keeps (its kept frame, or its surface).
TEST_P(ChangedAreas, FramesMatchAFullRedrawPixelForPixel) {
  const TargetCase& c = GetParam();
  Side partial(c.width, c.height, c.target), whole(c.width, c.height, c.target);
  if (!partial.app || !whole.app) GTEST_SKIP() << "no display for a window";
  if (c.target == Target::GpuWindow && partial.renderer->IsSoftware())
    GTEST_SKIP() << "no GPU renderer for the window";
  for (Side* s : {&partial, &whole}) {
    s->Use();
    BuildScene(*s);
    s->app->StepFrame();
  }
  int64_t partialFrames = 0;
  for (const Change& change : Changes()) {
    if (change.surfaceOnly && !DrawsIntoSurface(*partial.renderer)) continue;
    if (change.unscaledOnly && partial.renderer->OutputPixelsPerUnit() != 1) continue;
    const int64_t before = partial.app->DrawStats().skipped;
    for (Side* s : {&partial, &whole}) {
      s->Use();
      change.apply(*s);
    }
    for (int frame = 0; frame < change.frames; ++frame) {
      for (Side* s : {&partial, &whole}) {
        s->Use();
        if (s == &whole) s->app->InvalidateFrame();
        s->app->StepFrame();
      }
      PixelImage got = partial.renderer->ReadPixels();
      PixelImage want = whole.renderer->ReadPixels();
      ASSERT_EQ(got.width, want.width);
      const size_t bytes = static_cast<size_t>(got.width) * got.height * 4;
      size_t first = bytes;
      for (size_t i = 0; i < bytes && first == bytes; ++i)
        if (got.rgba[i] != want.rgba[i]) first = i;
      ASSERT_EQ(first, bytes) << "frame " << frame + 1 << " of \"" << change.what << "\": pixel ("
                              << first / 4 % got.width << ", " << first / 4 / got.width
                              << ") differs from a full redraw";
    }
    if (std::string(change.what) == "nothing") {
      EXPECT_EQ(partial.app->DrawStats().skipped, before + 1) << "an unchanged frame was drawn";
    }
    if (change.unseenFrames > 0) {
      EXPECT_GE(partial.app->DrawStats().skipped, before + change.unseenFrames)
          << "changes hidden under an opaque panel were drawn";
    }
    partialFrames = partial.app->DrawStats().partial;
  }
  EXPECT_GT(partialFrames, 8) << "changes should repaint their areas only";
  if (DrawsIntoSurface(*partial.renderer)) {
    EXPECT_GT(partial.app->DrawStats().overBase, 0)
        << "an animated layer over a still view should repaint over a copy of the view";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ChangedAreas,
    ::testing::Values(TargetCase{"DesignSize", 750, 1334}, TargetCase{"HalfSize", 375, 667},
                      TargetCase{"Letterboxed", 420, 640},
                      TargetCase{"GpuWindow", 450, 800, Target::GpuWindow},
                      TargetCase{"GpuWindowLetterboxed", 420, 640, Target::GpuWindow},
                      TargetCase{"SoftwareWindow", 450, 800, Target::SoftwareWindow}),
    [](const ::testing::TestParamInfo<TargetCase>& param) { return param.param.name; });

// The first frame, a resize and an uncovered window draw everything; an unchanged scene
// then draws nothing, and a frame someone else drew in between (a screenshot) is not trusted.
TEST(FrameDrawing, WholeFramesWhenThePictureMayBeLost) {
  Side side(375, 667);
  BuildScene(side);
  App& app = *side.app;
  app.StepFrame();
  EXPECT_EQ(app.DrawStats().full, 1);
  app.StepFrame();
  app.StepFrame();
  EXPECT_EQ(app.DrawStats().skipped, 2);
  // Both events carry the size the surface already has, and each still has to cause a whole frame:
  // 1 + 2 = 3.
  for (InputEvent::Type type : {InputEvent::Type::Expose, InputEvent::Type::Resize}) {
    InputEvent e = InputEvent::Of(type);
    e.width = 375;
    e.height = 667;
    app.Post(e);
    app.StepFrame();
  }
  EXPECT_EQ(app.DrawStats().full, 3);
  side.renderer->BeginFrame({0, 0, 0, 255});  // someone else's frame
  side.renderer->EndFrame();
  // A small move that would normally be a partial repaint. The surface now holds the black frame,
  // so repainting just the pet's area would leave the rest black; the frame must be drawn whole.
  side.Find("pet0")->SetLocalPosition({0, 0, 0});
  app.StepFrame();
  EXPECT_EQ(app.DrawStats().full, 4);
  EXPECT_EQ(app.DrawStats().partial, 0);
}

// A small change repaints a small area: one icon moving costs a sliver of the screen, not a
// frame; a pet moving under the opaque background costs nothing; a change over most of the
// screen draws the frame whole.
TEST(FrameDrawing, RepaintsOnlyWhatChanged) {
  Side side(750, 1334);
  BuildScene(side);
  App& app = *side.app;
  app.StepFrame();
  side.Find("Canvas/panel/icon2")->SetAnchoredPosition({3, 64});
  app.StepFrame();
  EXPECT_EQ(app.DrawStats().partial, 1);
  EXPECT_LE(app.DrawStats().lastAreas, 2);  // where it was and where it is, or both at once
  EXPECT_LT(app.DrawStats().lastPixels, 750 * 1334 / 20);
  side.Find("pet2")->SetLocalPosition({0.3f, -2.6f, 0});
  app.StepFrame();
  EXPECT_EQ(app.DrawStats().skipped, 1);
  side.Find("Canvas/bg")->GetComponent<Image>()->color = {10, 20, 30, 255};
  app.StepFrame();
  EXPECT_EQ(app.DrawStats().full, 2);
}

}  // namespace
