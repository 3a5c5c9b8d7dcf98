#pragma once

#include <cstdint>

// Blits between rows of 32-bit pixels whose top byte is alpha (the software target's own
// layout), giving exactly the pixels SDL's software blitter gives for the same blit, at a
// fraction of its cost: colour channels become (s·a >> 8) + (d·(255 − a) >> 8), alpha
// (a·255 >> 8) + (da·(255 − a) >> 8); a pixel of alpha 0 leaves the target as it is, one of
// alpha 255 replaces it. Pitches are in bytes.

// Copies w × h pixels.
void CopyPixels(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h);
// Blends w × h pixels of `src` over `dst`, by each source pixel's alpha.
void BlendPixels(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h);
// Blends one pixel value over w × h pixels of `dst`, as if every source pixel were `color`.
void BlendColor(uint32_t color, uint8_t* dst, int dstPitch, int w, int h);
