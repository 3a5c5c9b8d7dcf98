/*
 * Carries the window's size and place from one run to the next through PlayerSettings. ChooseSize
 * works before there is a window, Dress applies the remembered place to the open one, and Remember
 * puts the current state back into the settings, which the caller has to save. PaintIcon makes the
 * pixels that Dress hands to SDL; an empty image leaves the window's icon as it is.
 */
#include "app/GameWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/art/ArtRecipe.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ResourceStore.h"

namespace {
// A remembered place counts as on screen when this much of the window's top lies on a display
// (the title bar can still be grabbed).
constexpr int kVisibleEdge = 64;

bool OnSomeDisplay(const PlayerSettings::WindowPlace& place) {
  // Only a strip 64 high along the window's top is tested. On a display 1920 wide starting at 0, a
  // window at x = 1856 shows 64 columns and counts, one at x = 1880 shows 40 and does not. Half
  // the strip's height, 32 rows, is enough.
  const SDL_Rect top{place.x, place.y, place.width, kVisibleEdge};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds, seen;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    if (SDL_IntersectRect(&top, &bounds, &seen) && seen.w >= kVisibleEdge &&
        seen.h >= kVisibleEdge / 2)
      return true;
  }
  return false;
}
}  // namespace

PixelImage GameWindow::PaintIcon(const ResourceStore& resources, TextEngine* text) {
  PixelImage image;
  // A PNG that is present settles the result: if it cannot be decoded, the image stays empty and
  // the recipe is not tried.
  if (auto png = resources.ReadBytes("app/icon", {".png"})) {
    SDL_RWops* in = SDL_RWFromConstMem(png->data(), static_cast<int>(png->size()));
    // The 1 makes SDL_image close the stream, also when loading fails. The stream reads straight
    // from the bytes in png, which outlive it here.
    SDL_Surface* loaded = in ? IMG_Load_RW(in, 1) : nullptr;
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) {
      image.width = rgba->w;
      image.height = rgba->h;
      image.rgba = std::make_unique<uint8_t[]>(static_cast<size_t>(rgba->w) * rgba->h * 4);
      // Copied row by row because a surface's pitch may be larger than width * 4, while the
      // image's rows are packed, as Dress assumes when it passes that pitch.
      for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            image.rgba.get() + static_cast<size_t>(y) * rgba->w * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    } else {
      spdlog::warn("app/icon.png cannot be read: {}", IMG_GetError());
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return image;
  }
  const auto recipe = resources.ReadText("app/icon", {".json"});
  if (!recipe) return image;
  // With exceptions off, malformed JSON gives a discarded value, which is no object, so the image
  // stays empty and the warning says "not a recipe".
  const nlohmann::json parsed = nlohmann::json::parse(*recipe, nullptr, false);
  std::string error;
  if (parsed.is_object()) image = PaintRecipe(ResolveRecipe(parsed, "icon"), text, &error);
  if (!image.rgba) spdlog::warn("app/icon.json: {}", error.empty() ? "not a recipe" : error);
  return image;
}

void GameWindow::ChooseSize(const PlayerSettings& settings, bool sizeAsked, int* width,
                            int* height) {
  if (!sizeAsked && settings.window) {
    *width = settings.window->width;
    *height = settings.window->height;
  }
  *width = std::max(*width, kMinWidth);
  *height = std::max(*height, kMinHeight);
}

void GameWindow::Dress(SDL_Window* window, const PlayerSettings& settings, const PixelImage& icon) {
  if (!window) return;
  SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
  if (icon.rgba && icon.width > 0 && icon.height > 0) {
    // The surface borrows the icon's pixels, so the icon must outlive it; freeing the surface
    // leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.get(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
      SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
      SDL_FreeSurface(surface);
    }
  }
  if (!settings.window) return;
  if (OnSomeDisplay(*settings.window))
    SDL_SetWindowPosition(window, settings.window->x, settings.window->y);
  if (settings.window->maximized) SDL_MaximizeWindow(window);
}

void GameWindow::Remember(SDL_Window* window, PlayerSettings& settings) {
  if (!window) return;
  const Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;  // keep the last real place
  PlayerSettings::WindowPlace place = settings.window.value_or(PlayerSettings::WindowPlace{});
  place.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  // A maximized window keeps the normal place already stored: with 450 × 800 remembered and the
  // window closed maximized at 1920 × 1080, the settings still say 450 × 800, plus the flag. The
  // current numbers are taken only when no width is stored.
  if (!place.maximized || place.width <= 0) {
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
  }
  settings.window = place;
}
