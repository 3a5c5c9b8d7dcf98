#pragma once

#include "engine/scene/Vector.h"

// The orthographic camera and the screen it draws on.
//
// Screen positions are pixels of the render target with the origin at the lower-left corner
// and y up (pointer events use the same). The camera shows `OrthographicSize()` world units
// from its centre to the top edge. Canvases match the design width: a canvas is kDesignWidth
// interface units wide and as high as the screen's aspect gives; under the start-up rule
// (half-height 6.67 × (screen aspect ÷ design aspect)) 100 interface units are 1 world unit.
class Camera {
 public:
  static constexpr float kDesignWidth = 750;
  static constexpr float kDesignHeight = 1334;
  static constexpr float kDesignHalfHeight = 6.67f;  // world units at the design aspect

  // The start-up rule: the design half-height scaled by the screen's aspect.
  static float HalfHeightFor(int screenWidth, int screenHeight) {
    return kDesignHalfHeight / (kDesignHeight / kDesignWidth) *
           (static_cast<float>(screenHeight) / static_cast<float>(screenWidth));
  }

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
  }
  float OrthographicSize() const { return halfHeight_; }
  void SetOrthographicSize(float halfHeight) { halfHeight_ = halfHeight; }
  // Screen size and the start-up rule in one go.
  void Fit(int width, int height) {
    SetScreenSize(width, height);
    SetOrthographicSize(HalfHeightFor(screenWidth_, screenHeight_));
  }
  Vector2 Position() const { return position_; }
  void SetPosition(Vector2 p) { position_ = p; }

  float PixelsPerUnit() const { return screenHeight_ / (2 * halfHeight_); }
  Vector2 WorldToScreen(Vector2 world) const {
    float ppu = PixelsPerUnit();
    return {(world.x - position_.x) * ppu + screenWidth_ / 2.f,
            (world.y - position_.y) * ppu + screenHeight_ / 2.f};
  }
  Vector2 ScreenToWorld(Vector2 screen) const {
    float ppu = PixelsPerUnit();
    return {(screen.x - screenWidth_ / 2.f) / ppu + position_.x,
            (screen.y - screenHeight_ / 2.f) / ppu + position_.y};
  }

  // Canvas size in interface units (design width, height by aspect).
  Vector2 CanvasSize() const {
    return {kDesignWidth, kDesignWidth * screenHeight_ / static_cast<float>(screenWidth_)};
  }
  // World units per interface unit on a screen canvas (0.01 under the start-up rule).
  float CanvasToWorldScale() const { return 2 * halfHeight_ / CanvasSize().y; }
  // Screen pixels per interface unit.
  float CanvasToScreenScale() const { return screenWidth_ / kDesignWidth; }
  Vector2 ScreenToCanvas(Vector2 screen) const {
    return (screen - Vector2(screenWidth_ / 2.f, screenHeight_ / 2.f)) / CanvasToScreenScale();
  }
  Vector2 CanvasToScreen(Vector2 canvas) const {
    return canvas * CanvasToScreenScale() + Vector2(screenWidth_ / 2.f, screenHeight_ / 2.f);
  }

 private:
  int screenWidth_ = 750;
  int screenHeight_ = 1334;
  float halfHeight_ = kDesignHalfHeight;
  Vector2 position_;
};
