/*
 * Turns a backend name into a kind and opens the renderer for it, passing each backend just the
 * options it uses.
 */
#include "engine/render/RendererFactory.h"

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlRenderer.h"

// The match is exact and case-sensitive: "Window" or an empty string gives nullopt.
std::optional<RendererKind> ParseRendererKind(const std::string& text) {
  if (text == "window") return RendererKind::Window;
  if (text == "offscreen") return RendererKind::Offscreen;
  if (text == "headless") return RendererKind::Headless;
  return std::nullopt;
}

std::unique_ptr<Renderer> CreateRenderer(const RendererOptions& o, std::string* error) {
  switch (o.kind) {
    case RendererKind::Window:
      return SdlRenderer::OpenWindow(o.title, o.width, o.height, o.designWidth, o.designHeight,
                                     o.forceSoftware, error);
    case RendererKind::Offscreen:
      return SdlRenderer::OpenOffscreen(o.width, o.height, o.designWidth, o.designHeight, error);
    case RendererKind::Headless: {
      // Each axis falls back on its own: the defaults give 750 by 1334, while designWidth 0 gives
      // 450 by 1334.
      int w = o.designWidth > 0 ? o.designWidth : o.width;
      int h = o.designHeight > 0 ? o.designHeight : o.height;
      return std::make_unique<HeadlessRenderer>(w, h);
    }
  }
  // Reached only by a value outside the enum; `error` stays untouched.
  return nullptr;
}
