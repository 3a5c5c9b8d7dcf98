#pragma once

// Screenshots of the mini-games, drawn by the software renderer into build/screenshots/, and
// pixels read back from them at the screen positions of the nodes they should show.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "MiniGameFixture.h"

class MiniGamePicture : public MiniGameTest {
 public:
  MiniGamePicture() : MiniGameTest(true) {}
  ~MiniGamePicture() override {
    if (surface_) SDL_FreeSurface(surface_);
  }

  // Draws the frame into build/screenshots/<name> and keeps it for Pixel.
  void Shoot(const std::string& name) {
    ASSERT_NE(Driver().GetApp().GetRenderer(), nullptr) << "no software renderer";
    const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / name).string();
    ASSERT_TRUE(Driver().Screenshot(file)) << file;
    EXPECT_TRUE(scene->Sprites().Misses().empty());
    if (surface_) SDL_FreeSurface(surface_);
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    surface_ = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(png);
  }
  // The colour at a screen position (screen y counts up from the bottom row).
  SDL_Color Pixel(Vector2 at) const {
    const int x = static_cast<int>(at.x);
    const int row = surface_->h - 1 - static_cast<int>(at.y);
    const uint32_t p = static_cast<uint32_t*>(surface_->pixels)[row * (surface_->pitch / 4) + x];
    return SDL_Color{static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                     static_cast<uint8_t>(p >> 16), 255};
  }
  // How many pixels of a square of `half` around a node's centre satisfy `want` (every 3rd).
  template <class F>
  int Count(const Node* node, int half, F want) const {
    const Vector2 centre = Driver().ScreenPositionOf(node);
    int n = 0;
    for (int dy = -half; dy <= half; dy += 3)
      for (int dx = -half; dx <= half; dx += 3)
        if (want(Pixel({centre.x + dx, centre.y + dy}))) ++n;
    return n;
  }
  TestDriver& Driver() const { return scene->Driver(); }

 private:
  SDL_Surface* surface_ = nullptr;
};
