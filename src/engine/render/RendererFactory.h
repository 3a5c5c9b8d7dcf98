#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"

// Which drawing backend the game runs on.
enum class RendererKind {
  Window,     // an SDL window (hardware renderer when there is one, else software)
  Offscreen,  // an SDL software renderer on an in-memory surface: screenshots, no display
  Headless,   // draws nothing; textures only remember their size
};

struct RendererOptions {
  RendererKind kind = RendererKind::Window;
  // Window size in screen pixels, or the surface size of the off-screen target.
  int width = 450;
  int height = 800;
  // The design size drawn into the target. The window letterboxes it into whatever size the
  // player gives the window; the off-screen target scales it onto its surface. 0 × 0 draws in
  // target pixels (TargetWidth/Height are then the surface or window size).
  int designWidth = 750;
  int designHeight = 1334;
  std::string title = "宠物小窝";
  bool forceSoftware = false;  // window only: skip the hardware renderer
};

// "window", "offscreen", "headless" → the kind; none for anything else.
std::optional<RendererKind> ParseRendererKind(const std::string& text);

// Opens the backend. On failure returns null and sets `error` to one line; without a display
// the window's message suggests running with --headless.
std::unique_ptr<Renderer> CreateRenderer(const RendererOptions& options, std::string* error);
