#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

class SdlScaledCopies;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

// A texture owned by an SDL renderer.
class SdlTexture : public Texture {
 public:
  // `renderer` lives as long as the SDL renderer that made the texture; the renderer frees
  // its textures itself, so a texture outliving it must not free its handle again.
  // On the software renderer `pixels` is a view of the texture's own pixels (in the texture's
  // format, not a copy): what scaled copies and the opacity of regions are read from; `copies`
  // holds the scaled copies. Both are null elsewhere. `opaque`: every pixel has full alpha.
  SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> renderer,
             bool opaque = false, uint64_t id = 0, SDL_Surface* pixels = nullptr,
             std::weak_ptr<SdlScaledCopies> copies = {});
  // A texture whose pixels come from `fill` (written into its memory) or else from `pixels`
  // when the renderer first draws it.
  SdlTexture(int width, int height, std::function<PixelImage()> pixels,
             Renderer::PixelFill fill = {});
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  SDL_Texture* Handle() const { return texture_; }
  uint64_t Id() const { return id_; }
  SDL_Surface* Pixels() const { return pixels_; }
  // True when every pixel of `region` has full alpha, so it can be copied instead of
  // blended. Answers for regions are remembered (sprites draw the same regions every frame).
  bool Opaque(const RectI& region) const;
  // True when every pixel of `region` is the same, given in `pixel` (a flat dimming picture
  // drawn stretched over the screen): drawn as that one value, at any size.
  bool Uniform(const RectI& region, uint32_t* pixel) const;
  // A rectangle inside `region` of fully opaque pixels, as large as a quick search finds (the
  // body of a panel, inside its rounded corners); empty when none is found.
  RectI OpaqueInside(const RectI& region) const;
  bool Pending() const { return pending_ || fill_; }
  // The pending pixels, once (the texture is made from them and then takes that one's place).
  std::function<PixelImage()> TakePending() { return std::exchange(pending_, nullptr); }
  Renderer::PixelFill TakeFill() { return std::exchange(fill_, nullptr); }
  void TakeOver(SdlTexture& made);

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  std::weak_ptr<void> renderer_;
  bool opaque_;
  uint64_t id_;
  SDL_Surface* pixels_;
  std::weak_ptr<SdlScaledCopies> copies_;
  struct RegionLook {
    bool opaque;
    bool uniform;
    uint32_t pixel;
    bool innerKnown = false;
    RectI inner;
  };
  RegionLook* Look(const RectI& region) const;  // remembered per region
  mutable std::unordered_map<uint64_t, RegionLook> regions_;
  std::function<PixelImage()> pending_;
  Renderer::PixelFill fill_;
};

// Draws with an SDL_Renderer, either into a window or into an in-memory surface. When a design
// size is given the renderer draws in design units (SDL logical size): the window letterboxes
// it, and pointer events SDL delivers are already in design units.
class SdlRenderer : public Renderer {
 public:
  // A resizable window. Null with `error` set when no window can be opened.
  static std::unique_ptr<SdlRenderer> OpenWindow(const std::string& title, int width, int height,
                                                 int designWidth, int designHeight,
                                                 bool forceSoftware, std::string* error);
  // A software renderer on a width × height RGBA surface; needs no display.
  static std::unique_ptr<SdlRenderer> OpenOffscreen(int width, int height, int designWidth,
                                                    int designHeight, std::string* error);
  ~SdlRenderer() override;

  int TargetWidth() const override;
  int TargetHeight() const override;
  std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override;
  std::shared_ptr<Texture> CreateTextureOnUse(int width, int height,
                                              std::function<PixelImage()> pixels) override;
  bool KeepsBgra() const override;
  RectI OpaqueInside(const Texture* texture, const RectI& region) const override;
  std::shared_ptr<Texture> CreateFilledTextureOnUse(int width, int height, PixelFill fill,
                                                    std::function<PixelImage()> pixels) override;
  void BeginFrame(Color clear) override;
  // The software renderer keeps its frame (in its surface or the window's); a GPU window keeps
  // it in a texture of the window's size, copied to the window when presented.
  bool KeepsFrame() const override;
  void BeginPartialFrame() override;
  void FillClip(Color color) override;
  // The software renderer copies its surface (a GPU window keeps no copy).
  bool KeepBase() override;
  void RestoreBase() override;
  float OutputPixelsPerUnit() const override;
  void DrawQuad(const Texture* texture, const RectI& region, const Point corners[4],
                Color tint) override;
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) override;
  void PushClip(const RectI& rect) override;
  void PopClip() override;
  void EndFrame() override;
  // The off-screen target writes its surface; the window reads back what it last drew.
  bool SaveScreenshot(const std::string& path) override;

  // Reads the off-screen surface (or the window's kept frame, else its back buffer) as RGBA8
  // pixels, in output pixels (not design units). Tests compare these against expectations.
  PixelImage ReadPixels() const;
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Handle() const { return renderer_; }
  bool IsSoftware() const { return software_; }
  // Pre-scaled copies the software renderer keeps (all textures, or one texture's).
  size_t ScaledCopyCount() const;
  size_t ScaledCopyCount(const Texture* texture) const;
  size_t ScaledCopyBytes() const;
  // Pictures on the software target are blitted by our own code (the same pixels as SDL's
  // blitter, several times faster) where it can; off, SDL draws them all (tests compare).
  void UseOwnBlits(bool on) { ownBlits_ = on; }

 private:
  SdlRenderer() = default;
  void ApplyClip();
  // A texture of the renderer's own format whose pixels `write` puts into its memory; null
  // when SDL cannot make it or `write` fails.
  std::shared_ptr<Texture> MakeTexture(int width, int height, const PixelFill& write);
  // Makes a texture created for use later ready to draw (null stays null).
  const SdlTexture* Ready(const Texture* texture);
  bool HasLetterbox() const;
  void Start();  // blending and the scaled-copy cache, once the SDL renderer exists
  // Draws into the kept frame (made or remade at the window's output size) from here on.
  void TargetKeptFrame();
  void PresentKeptFrame();
  // A software window shows the areas of a partial frame, and leaves the rest as it is.
  void PresentChangedAreas();
  // The surface the software renderer draws into (its own, or the window's); null elsewhere.
  SDL_Surface* DrawnSurface() const;
  // The surface our own blits write into this frame: the drawn one where it is in the texture
  // format and drawn one to one (no scaling, no letterbox offset); else null.
  void ChooseBlitTarget();
  // Draws `pixels` (w × h in the texture format, rows `pitch` bytes apart, or `value` in every
  // pixel when null) where SDL's software renderer would put a copy of it to `dst`, clipped as
  // SDL clips it. False when SDL would draw it another way (scaled): the caller leaves it to SDL.
  bool BlitOwn(const uint8_t* pixels, int pitch, int w, int h, uint32_t value, const SDL_FRect& dst,
               bool opaque);
  // BlitOwn from a scaled copy's own memory; false when SDL does not hand it out.
  bool BlitScaledCopy(SDL_Texture* copy, int w, int h, const SDL_FRect& dst, bool opaque);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool ownsVideo_ = false;
  int designWidth_ = 0;
  int designHeight_ = 0;
  std::vector<RectI> clips_;
  bool clippedOut_ = false;       // the innermost clip is empty
  bool partial_ = false;          // the frame begun repaints areas only
  std::vector<RectI> changed_;    // its areas (the outermost clips)
  bool keepInTexture_ = false;    // a GPU window that can draw into textures
  SDL_Texture* frame_ = nullptr;  // its kept frame
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  SDL_Surface* base_ = nullptr;  // the copy KeepBase made
  bool ownBlits_ = true;
  SDL_Surface* blitTarget_ = nullptr;  // see ChooseBlitTarget
  RectI blitBounds_;                   // the SDL viewport on it
  uint64_t nextTextureId_ = 1;
  std::shared_ptr<SdlScaledCopies> copies_;                 // software renderer only
  std::shared_ptr<void> alive_ = std::make_shared<int>(0);  // expires with the SDL renderer
};
