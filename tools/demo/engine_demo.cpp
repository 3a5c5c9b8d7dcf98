// Shows the engine's demo screen (assets/prefab/demo/Demo.json) in a window; with
// --headless FILE it draws a few frames off-screen and writes FILE as a PNG instead.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/app/App.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/input/InputSource.h"
#include "engine/render/RendererFactory.h"
#include "engine/resources/FileSource.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/testing/DemoView.h"
#include "engine/text/TextEngine.h"

int main(int argc, char** argv) {
  std::string png;
  // Only the exact form "--headless FILE" sets png. Any other arguments open the window, and an
  // empty png stands for window mode in every later choice.
  if (argc == 3 && std::strcmp(argv[1], "--headless") == 0) png = argv[2];
  const std::string assetsDir = ResourceStore::DefaultAssetsDir(PETNEST_ASSETS_DIR);

  RendererOptions options;
  options.kind = png.empty() ? RendererKind::Window : RendererKind::Offscreen;
  // 450x800 and 750x1334 are both close to 9:16, so the two modes show nearly the same
  // proportions.
  options.width = png.empty() ? 450 : 750;
  options.height = png.empty() ? 800 : 1334;
  options.title = "宠物小窝 · 引擎演示";
  std::string error;
  std::unique_ptr<Renderer> renderer = CreateRenderer(options, &error);
  if (!renderer) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // The move into app below leaves renderer null, so this raw pointer is what the input source
  // setup and the screenshot use afterwards.
  Renderer* target = renderer.get();
  TextEngine text(*target);
  TextEngine::SetInstance(&text);
  // Takes the address of text, so text must be declared first and outlive it.
  SpriteLibrary sprites(*target, &text);
  SpriteLibrary::SetInstance(&sprites);
  DirectorySource assets(assetsDir);
  for (const char* atlas : {"ui", "pet", "effect"}) sprites.LoadAtlas(atlas, assets, &error);

  AppConfig config;
  config.fast = !png.empty();
  App app(config, std::move(renderer));
  app.SetInputSource(
      std::make_unique<SdlInputSource>(target->TargetWidth(), target->TargetHeight()));
  app.SetKeyHandler([&app](const InputEvent& e) {
    if (e.type == InputEvent::Type::KeyDown && e.key == SDLK_ESCAPE) app.Quit();
  });
  DemoView::Register();
  TemplateLibrary::Instance().SetDirectory(assetsDir);
  // Comes after the view registration and the directory setup, and attaches the demo to the tree
  // that app runs.
  TemplateLibrary::Instance().Instantiate("prefab/demo#Demo", app.Tree().Root());

  if (png.empty()) {
    app.Run();
  } else {
    app.Run(30);
    // Must happen while app is alive, because app was handed the renderer that target points to.
    if (!target->SaveScreenshot(png)) {
      std::fprintf(stderr, "could not write %s\n", png.c_str());
      return 1;
    }
    std::printf("wrote %s\n", png.c_str());
  }
  // Both instances point at locals of main, so they are cleared before those locals are destroyed.
  SpriteLibrary::SetInstance(nullptr);
  TextEngine::SetInstance(nullptr);
  return 0;
}
