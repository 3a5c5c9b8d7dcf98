#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"

struct SDL_Surface;

// Small helpers on RGBA8 straight-alpha images shared by text and generated art.

// A transparent image (all zero); width or height 0 gives an empty image.
PixelImage MakeImage(int width, int height);
PixelImage CopyImage(const PixelImage& image);
// Any SDL surface converted to RGBA8.
PixelImage ImageFromSurface(SDL_Surface* surface);
// Decodes PNG (or any format SDL_image reads) bytes; empty image on failure.
PixelImage DecodeImage(const uint8_t* bytes, size_t size);

// Draws `src` over `dst` with its top-left at (x, y), alpha multiplied by `opacity` (0..1)
// and colour multiplied by `tint`.
void DrawImageOver(PixelImage& dst, const PixelImage& src, int x, int y, float opacity = 1,
                   Color tint = {255, 255, 255, 255});
// Draws `src` scaled into the rectangle (x, y, w, h) of `dst`, bilinear, over what is there.
void DrawImageScaled(PixelImage& dst, const PixelImage& src, float x, float y, float w, float h,
                     float opacity = 1);
// Gives fully transparent pixels the colour of a visible neighbour, so filtered scaling does
// not pull dark fringes into the edges.
void BleedEdges(PixelImage& image, int passes = 2);
// True when some pixel has alpha > `threshold`.
bool HasVisiblePixels(const PixelImage& image, uint8_t threshold = 0);
