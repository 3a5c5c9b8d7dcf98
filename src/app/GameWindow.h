#pragma once

#include <string>

#include "app/PlayerSettings.h"

class ResourceStore;
class TextEngine;
struct PixelImage;
struct SDL_Window;

// The desktop window's frame: the game's icon, the smallest size it takes, and the size and
// place the player left it at (kept in the player's settings between runs).
class GameWindow {
 public:
  // Below this the letterboxed 750 × 1334 picture gets too small to read or tap.
  static constexpr int kMinWidth = 270;
  static constexpr int kMinHeight = 480;

  // The game's icon: the picture "app/icon.png" when there is one, else painted from the
  // recipe "app/icon.json" (the atlas recipe format). Empty when neither gives pixels.
  static PixelImage PaintIcon(const ResourceStore& resources, TextEngine* text);
  // The size to open with: the remembered one unless a size was asked for, never below the
  // minimum.
  static void ChooseSize(const PlayerSettings& settings, bool sizeAsked, int* width, int* height);
  // Sets the icon (when `icon` has pixels) and the minimum size, and moves the window to its
  // remembered place when that place is still on a display.
  static void Dress(SDL_Window* window, const PlayerSettings& settings, const PixelImage& icon);
  // The window's size and place now, into `settings`.
  static void Remember(SDL_Window* window, PlayerSettings& settings);
};
