/*
 * Makes, decodes, blends and inspects RGBA images in memory. They hold four bytes per pixel in
 * rows without padding, with straight (not premultiplied) alpha. An image without a pixel buffer
 * stands for an empty or failed one, and the operations here return early on it. Decoding passes
 * through an SDL surface that is converted to this layout, while both drawing functions clip to
 * the destination and blend each pixel through Over.
 */
#include "engine/render/PixelImageOps.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

PixelImage MakeImage(int width, int height) {
  PixelImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  // The trailing parentheses zero the buffer, so a new image is fully transparent. The cast makes
  // the whole product size_t, which keeps large images from overflowing int.
  image.rgba.reset(new uint8_t[static_cast<size_t>(width) * height * 4]());
  return image;
}

PixelImage CopyImage(const PixelImage& image) {
  PixelImage out = MakeImage(image.width, image.height);
  if (out.rgba && image.rgba) {
    std::memcpy(out.rgba.get(), image.rgba.get(),
                static_cast<size_t>(image.width) * image.height * 4);
  }
  return out;
}

PixelImage ImageFromSurface(SDL_Surface* surface) {
  if (!surface) return {};
  PixelImage image = MakeImage(surface->w, surface->h);
  if (!image.rgba) return image;
  // SDL names this format by its packed 32-bit value; on a little-endian machine the bytes lie in
  // memory as R, G, B, A. The surface's own pitch is passed because its rows may be padded, while
  // ours are exactly w * 4 bytes.
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_ABGR8888, image.rgba.get(), surface->w * 4);
  return image;
}

PixelImage DecodeImage(const uint8_t* bytes, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return {};
  // The 1 hands `rw` to SDL_image, which closes it even when loading fails. A failed load returns
  // null, which becomes an empty image below.
  SDL_Surface* surface = IMG_Load_RW(rw, 1);
  PixelImage image = ImageFromSurface(surface);
  if (surface) SDL_FreeSurface(surface);
  return image;
}

namespace {
// Straight-alpha "over" of one pixel.
inline void Over(uint8_t* d, float sr, float sg, float sb, float sa) {
  // Source colours are 0..255 and source alpha is 0..1.
  if (sa <= 0) return;
  float da = d[3] / 255.0f;
  float oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  // Dividing by the resulting alpha returns to straight colour. Half-opaque 200 over opaque 100
  // gives (200 * 0.5 + 100 * 0.5) / 1 = 150; over a fully transparent pixel the source colour
  // comes through unchanged.
  auto mix = [&](float s, uint8_t dc) { return (s * sa + dc * da * (1 - sa)) / oa; };
  // Adding a half makes the truncating cast round to nearest.
  auto put = [](float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
  float r = mix(sr, d[0]), g = mix(sg, d[1]), b = mix(sb, d[2]);
  d[0] = put(r);
  d[1] = put(g);
  d[2] = put(b);
  d[3] = static_cast<uint8_t>(std::min(255.0f, oa * 255.0f + 0.5f));
}
}  // namespace

void DrawImageOver(PixelImage& dst, const PixelImage& src, int x, int y, float opacity,
                   Color tint) {
  if (!dst.rgba || !src.rgba) return;
  // The tint multiplies each channel: a tint of 128 turns 200 into about 100 before blending.
  float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
  float ta = tint.a / 255.0f * opacity;
  for (int sy = 0; sy < src.height; ++sy) {
    int dy = y + sy;
    // The position may be negative or run past the far edge; pixels outside the destination are
    // skipped.
    if (dy < 0 || dy >= dst.height) continue;
    for (int sx = 0; sx < src.width; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= dst.width) continue;
      const uint8_t* s = src.rgba.get() + (static_cast<size_t>(sy) * src.width + sx) * 4;
      uint8_t* d = dst.rgba.get() + (static_cast<size_t>(dy) * dst.width + dx) * 4;
      Over(d, s[0] * tr, s[1] * tg, s[2] * tb, s[3] / 255.0f * ta);
    }
  }
}

void DrawImageScaled(PixelImage& dst, const PixelImage& src, float x, float y, float w, float h,
                     float opacity) {
  if (!dst.rgba || !src.rgba || w <= 0 || h <= 0) return;
  // Rounding outward takes in pixels the rectangle only partly covers, and the limits keep the
  // loops inside the destination.
  int x0 = std::max(0, static_cast<int>(std::floor(x)));
  int y0 = std::max(0, static_cast<int>(std::floor(y)));
  int x1 = std::min(dst.width, static_cast<int>(std::ceil(x + w)));
  int y1 = std::min(dst.height, static_cast<int>(std::ceil(y + h)));
  // Source pixels per destination pixel. For 109 px drawn at 24 px this is about 4.54, which gives
  // a box of 4 by 4 samples; when enlarging, the box is a single sample.
  float kx = src.width / w, ky = src.height / h;
  // Shrinking a lot (emoji at 109 px drawn at 24 px) averages a box of source pixels; bilinear
  // alone would alias.
  int boxX = std::max(1, static_cast<int>(kx)), boxY = std::max(1, static_cast<int>(ky));
  for (int dy = y0; dy < y1; ++dy) {
    for (int dx = x0; dx < x1; ++dx) {
      float u = (dx - x) * kx;  // left/top edge of this pixel in source pixels
      float v = (dy - y) * ky;
      float acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int by = 0; by < boxY; ++by) {
        for (int bx = 0; bx < boxX; ++bx) {
          // Pixel centres lie at half positions, hence the final -0.5: unscaled at a whole
          // position, u = 3 samples exactly source pixel 3 and nothing blurs. The clamp repeats
          // the border pixels.
          float su = std::clamp(u + (bx + 0.5f) * kx / boxX - 0.5f, 0.0f, src.width - 1.0f);
          float sv = std::clamp(v + (by + 0.5f) * ky / boxY - 0.5f, 0.0f, src.height - 1.0f);
          int iu = static_cast<int>(su), iv = static_cast<int>(sv);
          // In the last column or row the neighbour is the pixel itself, which keeps the reads
          // inside the buffer.
          int iu1 = std::min(iu + 1, src.width - 1), iv1 = std::min(iv + 1, src.height - 1);
          float fu = su - iu, fv = sv - iv;
          const uint8_t* p00 = src.rgba.get() + (static_cast<size_t>(iv) * src.width + iu) * 4;
          const uint8_t* p10 = src.rgba.get() + (static_cast<size_t>(iv) * src.width + iu1) * 4;
          const uint8_t* p01 = src.rgba.get() + (static_cast<size_t>(iv1) * src.width + iu) * 4;
          const uint8_t* p11 = src.rgba.get() + (static_cast<size_t>(iv1) * src.width + iu1) * 4;
          // Each weight is the bilinear share times the pixel's alpha.
          float w00 = (1 - fu) * (1 - fv) * p00[3], w10 = fu * (1 - fv) * p10[3];
          float w01 = (1 - fu) * fv * p01[3], w11 = fu * fv * p11[3];
          // Premultiplied accumulation keeps transparent neighbours from darkening edges.
          for (int k = 0; k < 3; ++k) {
            acc[k] += p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11;
          }
          acc[3] += w00 + w10 + w01 + w11;
          ++n;
        }
      }
      float a = acc[3] / n;  // 0..255
      // Has to come before the divisions by acc[3], which is zero here when every sample was
      // transparent.
      if (a <= 0) continue;
      uint8_t* d = dst.rgba.get() + (static_cast<size_t>(dy) * dst.width + dx) * 4;
      Over(d, acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a / 255.0f * opacity);
    }
  }
}

// Gives fully transparent pixels the average colour of their visible neighbours and leaves alpha
// at 0. The image looks the same, but filtering that mixes in those pixels picks up a matching
// colour. Each pass spreads the colour one pixel further.
void BleedEdges(PixelImage& image, int passes) {
  if (!image.rgba) return;
  const int w = image.width, h = image.height;
  uint8_t* px = image.rgba.get();
  std::vector<uint8_t> filled(static_cast<size_t>(w) * h);
  for (int i = 0; i < w * h; ++i) filled[i] = px[i * 4 + 3] > 0;
  for (int pass = 0; pass < passes; ++pass) {
    // Pixels coloured in this pass are marked in `next` only, so they become sources in the
    // following pass. Marking them in `filled` would smear colour along the scan direction.
    std::vector<uint8_t> next = filled;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        size_t i = static_cast<size_t>(y) * w + x;
        if (filled[i]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int oy = -1; oy <= 1; ++oy) {
          for (int ox = -1; ox <= 1; ++ox) {
            int nx = x + ox, ny = y + oy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t j = static_cast<size_t>(ny) * w + nx;
            if (!filled[j]) continue;
            r += px[j * 4];
            g += px[j * 4 + 1];
            b += px[j * 4 + 2];
            ++n;
          }
        }
        if (n) {
          px[i * 4] = static_cast<uint8_t>(r / n);
          px[i * 4 + 1] = static_cast<uint8_t>(g / n);
          px[i * 4 + 2] = static_cast<uint8_t>(b / n);
          next[i] = 1;
        }
      }
    }
    filled.swap(next);
  }
}

bool HasVisiblePixels(const PixelImage& image, uint8_t threshold) {
  if (!image.rgba) return false;
  for (int i = 0; i < image.width * image.height; ++i) {
    // Strictly greater: a threshold of 0 accepts any alpha above zero, and 255 accepts nothing.
    if (image.rgba[i * 4 + 3] > threshold) return true;
  }
  return false;
}
