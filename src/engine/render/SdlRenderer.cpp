#include "engine/render/SdlRenderer.h"

#include <vector>

#include "engine/render/PixelBlits.h"
#include "engine/render/SdlScaledCopies.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Both backends draw straight-alpha RGBA textures with ordinary alpha blending.
constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_ABGR8888;  // PixelImage: bytes R, G, B, A
// Textures use the software target's own layout, so SDL blends them on its fast path
// instead of converting every pixel on every draw.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// Memory the software renderer may spend on pre-scaled copies of textures.
constexpr size_t kScaledCopyBudget = size_t{64} << 20;

void EnsurePngWriter() {
  static bool started = false;
  if (!started) {
    IMG_Init(IMG_INIT_PNG);
    started = true;
  }
}

// A GL that rasterises on the CPU (Mesa's llvmpipe, softpipe): SDL's own software renderer
// draws the same pixels with less work, and can hand the window only what changed.
bool IsSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (std::strstr(name, software)) return true;
  return false;
}

// Whether a GL on this machine can be anything but a software rasteriser: the GPU device nodes
// a hardware GL needs (Mesa's, NVIDIA's), unless Mesa is told to rasterise in software. Asked
// before a GL is loaded at all (a software GL's libraries alone take tens of megabytes).
bool MayHaveGpuGl() {
  if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0')
    return false;
  for (const char* device : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"})
    if (access(device, F_OK) == 0) return true;
  return false;
}

bool IsHeadlessDriver(const char* driver) {
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// A region wholly inside its texture (what the software scaler needs).
bool ValidRegion(const SdlTexture& t, const RectI& r) {
  return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= t.Width() &&
         r.y + r.h <= t.Height();
}

RectI Intersect(const RectI& a, const RectI& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Color ToSdl(Color c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> renderer,
                       bool opaque, uint64_t id, SDL_Surface* pixels,
                       std::weak_ptr<SdlScaledCopies> copies)
    : texture_(texture),
      width_(width),
      height_(height),
      renderer_(std::move(renderer)),
      opaque_(opaque),
      id_(id),
      pixels_(pixels),
      copies_(std::move(copies)) {}

SdlTexture::SdlTexture(int width, int height, std::function<PixelImage()> pixels,
                       Renderer::PixelFill fill)
    : texture_(nullptr),
      width_(width),
      height_(height),
      opaque_(false),
      id_(0),
      pixels_(nullptr),
      pending_(std::move(pixels)),
      fill_(std::move(fill)) {}

void SdlTexture::TakeOver(SdlTexture& made) {
  std::swap(texture_, made.texture_);
  std::swap(renderer_, made.renderer_);
  std::swap(opaque_, made.opaque_);
  std::swap(id_, made.id_);
  std::swap(pixels_, made.pixels_);
  std::swap(copies_, made.copies_);
  regions_.clear();
}

SdlTexture::~SdlTexture() {
  if (auto copies = copies_.lock()) copies->Forget(id_);
  if (texture_ && !renderer_.expired()) SDL_DestroyTexture(texture_);
  if (pixels_) SDL_FreeSurface(pixels_);  // the view only; the pixels went with the texture
}

SdlTexture::RegionLook* SdlTexture::Look(const RectI& r) const {
  if (!pixels_ || !ValidRegion(*this, r)) return nullptr;
  const uint64_t key =
      static_cast<uint64_t>(r.x & 0xffff) | static_cast<uint64_t>(r.y & 0xffff) << 16 |
      static_cast<uint64_t>(r.w & 0xffff) << 32 | static_cast<uint64_t>(r.h & 0xffff) << 48;
  auto found = regions_.find(key);
  if (found != regions_.end()) return &found->second;
  const auto* bytes = static_cast<const uint8_t*>(pixels_->pixels);
  const Uint32 first = *reinterpret_cast<const Uint32*>(
      bytes + static_cast<size_t>(r.y) * pixels_->pitch + static_cast<size_t>(r.x) * 4);
  RegionLook look{true, true, first, false, {}};
  for (int y = r.y; (look.opaque || look.uniform) && y < r.y + r.h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(bytes + static_cast<size_t>(y) * pixels_->pitch);
    for (int x = r.x; x < r.x + r.w; ++x) {
      look.opaque = look.opaque && (row[x] & 0xff000000u) == 0xff000000u;
      look.uniform = look.uniform && row[x] == first;
    }
  }
  return &regions_.emplace(key, look).first->second;
}

bool SdlTexture::Opaque(const RectI& r) const {
  if (opaque_) return true;
  const RegionLook* look = Look(r);
  return look && look->opaque;
}

bool SdlTexture::Uniform(const RectI& r, uint32_t* pixel) const {
  const RegionLook* look = Look(r);
  if (!look || !look->uniform) return false;
  *pixel = look->pixel;
  return true;
}

namespace {
// The opaque run of `row` (pixels x0..x1) that holds x, as [*from, *to); false when x is not
// opaque.
bool OpaqueRun(const Uint32* row, int x0, int x1, int x, int* from, int* to) {
  auto opaque = [&](int i) { return (row[i] & 0xff000000u) == 0xff000000u; };
  if (!opaque(x)) return false;
  int l = x, r = x + 1;
  while (l > x0 && opaque(l - 1)) --l;
  while (r < x1 && opaque(r)) ++r;
  *from = l;
  *to = r;
  return true;
}
}  // namespace

RectI SdlTexture::OpaqueInside(const RectI& r) const {
  if (opaque_ && ValidRegion(*this, r)) return r;
  RegionLook* look = Look(r);
  if (!look) return {};
  if (look->innerKnown) return look->inner;
  look->innerKnown = true;
  if (look->opaque) return look->inner = r;
  // The rows of the opaque run down the middle column, each with its opaque run across that
  // column; rows narrower than most of the middle row's run (rounded corners) are cut from
  // the top and bottom, and the rest share the columns all of them cover.
  const auto* bytes = static_cast<const uint8_t*>(pixels_->pixels);
  auto row = [&](int y) {
    return reinterpret_cast<const Uint32*>(bytes + static_cast<size_t>(y) * pixels_->pitch);
  };
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  std::vector<std::pair<int, int>> runs(static_cast<size_t>(r.h), {0, 0});
  int top = cy, bottom = cy;
  for (int y = cy; y >= r.y && OpaqueRun(row(y), r.x, r.x + r.w, cx, &runs[y - r.y].first,
                                         &runs[y - r.y].second);
       --y)
    top = y;
  for (int y = cy; y < r.y + r.h && OpaqueRun(row(y), r.x, r.x + r.w, cx, &runs[y - r.y].first,
                                              &runs[y - r.y].second);
       ++y)
    bottom = y + 1;
  if (bottom <= top) return look->inner = {};
  const auto& middle = runs[cy - r.y];
  const int wide = (middle.second - middle.first) * 9 / 10;
  auto width = [&](int y) { return runs[y - r.y].second - runs[y - r.y].first; };
  while (top < bottom && width(top) < wide) ++top;
  while (bottom > top && width(bottom - 1) < wide) --bottom;
  int x0 = r.x, x1 = r.x + r.w;
  for (int y = top; y < bottom; ++y) {
    x0 = std::max(x0, runs[y - r.y].first);
    x1 = std::min(x1, runs[y - r.y].second);
  }
  if (x1 <= x0 || bottom <= top) return look->inner = {};
  return look->inner = RectI{x0, top, x1 - x0, bottom - top};
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& title, int width,
                                                     int height, int designWidth, int designHeight,
                                                     bool forceSoftware, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SdlRenderer> {
    if (error) *error = "cannot open the game window (" + why + "); run with --headless";
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->ownsVideo_ = true;
  if (IsHeadlessDriver(SDL_GetCurrentVideoDriver()) || SDL_GetNumVideoDisplays() < 1) {
    return fail("no display");
  }
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->window_) return fail(SDL_GetError());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A render driver the player named (SDL_RENDER_DRIVER) is taken as it is.
  const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!forceSoftware && (named || MayHaveGpuGl())) {
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED);
    if (r->renderer_ && !named && IsSoftwareGl(r->renderer_)) {
      SDL_DestroyRenderer(r->renderer_);
      r->renderer_ = nullptr;
    }
  }
  if (!r->renderer_) {
    // The window's own pixels (X11 shared memory, not a texture of another renderer), so that
    // presenting hands over the changed rectangles only.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    r->software_ = true;
  }
  if (!r->renderer_) return fail(SDL_GetError());
  r->keepInTexture_ = !r->software_ && SDL_RenderTargetSupported(r->renderer_);
  if (designWidth > 0 && designHeight > 0) {
    SDL_RenderSetLogicalSize(r->renderer_, designWidth, designHeight);
    r->designWidth_ = designWidth;
    r->designHeight_ = designHeight;
  }
  r->Start();
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenOffscreen(int width, int height, int designWidth,
                                                        int designHeight, std::string* error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    if (error) *error = std::string("cannot create the off-screen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  r->software_ = true;
  if (designWidth > 0 && designHeight > 0) {
    SDL_RenderSetLogicalSize(r->renderer_, designWidth, designHeight);
    r->designWidth_ = designWidth;
    r->designHeight_ = designHeight;
  }
  r->Start();
  return r;
}

void SdlRenderer::Start() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (software_) copies_ = std::make_shared<SdlScaledCopies>(renderer_, kScaledCopyBudget);
}

SdlRenderer::~SdlRenderer() {
  if (frame_) SDL_DestroyTexture(frame_);
  if (base_) SDL_FreeSurface(base_);
  alive_.reset();  // textures still held elsewhere now leave their handles to SDL
  copies_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlRenderer::TargetWidth() const {
  if (designWidth_ > 0) return designWidth_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::TargetHeight() const {
  if (designHeight_ > 0) return designHeight_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

namespace {
// Every pixel of rows in the texture format has full alpha (its top byte).
bool AllOpaque(const uint8_t* rows, int pitch, int width, int height) {
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(rows + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < width; ++x)
      if ((row[x] & 0xff000000u) != 0xff000000u) return false;
  }
  return true;
}
}  // namespace

std::shared_ptr<Texture> SdlRenderer::MakeTexture(int width, int height, const PixelFill& write) {
  if (width <= 0 || height <= 0) return nullptr;
  if (!copies_) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    const int pitch = width * 4;
    std::vector<uint8_t> memory(static_cast<size_t>(pitch) * height);
    if (!write(memory.data(), pitch)) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, memory.data(), pitch);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(t, width, height, alive_,
                                        AllOpaque(memory.data(), pitch, width, height));
  }
  // The software renderer: one copy of the pixels, the texture's own. A streaming texture of
  // the renderer's native format hands out its pixel memory itself, so the picture is
  // written straight into it and scaled copies are later read from it through a view.
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!t) return nullptr;
  void* memory = nullptr;
  int memoryPitch = 0;
  if (SDL_LockTexture(t, nullptr, &memory, &memoryPitch) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  const bool written = write(static_cast<uint8_t*>(memory), memoryPitch);
  const bool opaque =
      written && AllOpaque(static_cast<const uint8_t*>(memory), memoryPitch, width, height);
  SDL_UnlockTexture(t);
  SDL_Surface* view = written ? SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32,
                                                                   memoryPitch, kTextureFormat)
                              : nullptr;
  if (!view) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<SdlTexture>(t, width, height, alive_, opaque, nextTextureId_++, view,
                                      copies_);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const PixelImage& image) {
  return MakeTexture(image.width, image.height, [&image](uint8_t* rows, int pitch) {
    if (image.rgba) {
      SDL_ConvertPixels(image.width, image.height, kImageFormat, image.rgba.get(), image.width * 4,
                        kTextureFormat, rows, pitch);
    } else {
      for (int y = 0; y < image.height; ++y)
        std::memset(rows + static_cast<size_t>(y) * pitch, 0, static_cast<size_t>(image.width) * 4);
    }
    return true;
  });
}

std::shared_ptr<Texture> SdlRenderer::CreateTextureOnUse(int width, int height,
                                                         std::function<PixelImage()> pixels) {
  if (width <= 0 || height <= 0) return nullptr;
  return std::make_shared<SdlTexture>(width, height, std::move(pixels));
}

// The texture format's bytes in memory are B, G, R, A on a little-endian machine.
bool SdlRenderer::KeepsBgra() const { return SDL_BYTEORDER == SDL_LIL_ENDIAN; }

std::shared_ptr<Texture> SdlRenderer::CreateFilledTextureOnUse(int width, int height,
                                                               PixelFill fill,
                                                               std::function<PixelImage()> pixels) {
  if (width <= 0 || height <= 0) return nullptr;
  if (!KeepsBgra()) fill = nullptr;
  return std::make_shared<SdlTexture>(width, height, std::move(pixels), std::move(fill));
}

RectI SdlRenderer::OpaqueInside(const Texture* texture, const RectI& region) const {
  auto* sdl = static_cast<const SdlTexture*>(texture);
  if (!sdl || sdl->Pending() || !sdl->Handle()) return {};
  return sdl->OpaqueInside(region);
}

const SdlTexture* SdlRenderer::Ready(const Texture* texture) {
  auto* sdl = static_cast<const SdlTexture*>(texture);
  if (!sdl || !sdl->Pending()) return sdl;
  // Its pixels were fixed when it was created; only now do they take memory.
  auto* pending = const_cast<SdlTexture*>(sdl);
  std::shared_ptr<Texture> made;
  if (auto fill = pending->TakeFill()) made = MakeTexture(sdl->Width(), sdl->Height(), fill);
  auto pixels = pending->TakePending();
  if (!made && pixels) {
    PixelImage image = pixels();
    if (image.width == sdl->Width() && image.height == sdl->Height()) made = CreateTexture(image);
  }
  if (made) pending->TakeOver(static_cast<SdlTexture&>(*made));
  return sdl;
}

bool SdlRenderer::KeepsFrame() const {
  if (software_) return true;
  if (!frame_) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w == frameWidth_ && h == frameHeight_;
}

void SdlRenderer::TargetKeptFrame() {
  if (!keepInTexture_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!frame_ || w != frameWidth_ || h != frameHeight_) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    frameWidth_ = w;
    frameHeight_ = h;
    if (!frame_) {
      keepInTexture_ = false;  // draw straight to the window, whole frames only
      return;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  }
  // A target starts with no scaling of its own: give it the window's, so that it holds
  // exactly the pixels the window would.
  SDL_SetRenderTarget(renderer_, frame_);
  if (designWidth_ > 0 && designHeight_ > 0)
    SDL_RenderSetLogicalSize(renderer_, designWidth_, designHeight_);
}

void SdlRenderer::PresentKeptFrame() {
  SDL_SetRenderTarget(renderer_, nullptr);  // the window's own scaling comes back
  // The frame is already at output size: copy it one to one, past the logical scaling.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  if (designWidth_ > 0 && designHeight_ > 0)
    SDL_RenderSetLogicalSize(renderer_, designWidth_, designHeight_);
}

void SdlRenderer::BeginFrame(Color clear) {
  CountFrame();
  clips_.clear();
  clippedOut_ = false;
  partial_ = false;
  TargetKeptFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (copies_) copies_->NextFrame();
  ChooseBlitTarget();
  // Letterbox bars are black; the design area gets the clear colour. With no bars (the design
  // area covers the whole output) one clear does both.
  if (!HasLetterbox()) {
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_Rect all{0, 0, TargetWidth(), TargetHeight()};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::BeginPartialFrame() {
  CountFrame();
  clips_.clear();
  clippedOut_ = false;
  partial_ = true;
  changed_.clear();
  TargetKeptFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (copies_) copies_->NextFrame();
  ChooseBlitTarget();
}

void SdlRenderer::ChooseBlitTarget() {
  blitTarget_ = nullptr;
  if (!ownBlits_ || !copies_) return;
  SDL_Surface* drawn = DrawnSurface();
  if (!drawn || drawn->format->format != kTextureFormat || SDL_MUSTLOCK(drawn)) return;
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer_, &view);
  if (sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0) return;
  blitTarget_ = drawn;
  blitBounds_ = Intersect(RectI{0, 0, view.w, view.h}, RectI{0, 0, drawn->w, drawn->h});
}

bool SdlRenderer::BlitOwn(const uint8_t* pixels, int pitch, int w, int h, uint32_t value,
                          const SDL_FRect& dst, bool opaque) {
  // SDL's software renderer truncates the rectangle it is given, and copies unscaled only when
  // the truncated size is the picture's.
  RectI to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
           static_cast<int>(dst.h)};
  if (to.w != w || to.h != h) return false;
  const RectI clip = clips_.empty() ? blitBounds_ : Intersect(clips_.back(), blitBounds_);
  const RectI cut = Intersect(to, clip);
  if (cut.w <= 0 || cut.h <= 0) return true;
  SDL_RenderFlush(renderer_);  // what SDL still holds is drawn first
  auto* out = static_cast<uint8_t*>(blitTarget_->pixels) +
              static_cast<std::ptrdiff_t>(cut.y) * blitTarget_->pitch +
              static_cast<std::ptrdiff_t>(cut.x) * 4;
  if (!pixels) {
    BlendColor(value, out, blitTarget_->pitch, cut.w, cut.h);
    return true;
  }
  const uint8_t* in = pixels + static_cast<std::ptrdiff_t>(cut.y - to.y) * pitch +
                      static_cast<std::ptrdiff_t>(cut.x - to.x) * 4;
  if (opaque) {
    CopyPixels(in, pitch, out, blitTarget_->pitch, cut.w, cut.h);
  } else {
    BlendPixels(in, pitch, out, blitTarget_->pitch, cut.w, cut.h);
  }
  return true;
}

bool SdlRenderer::BlitScaledCopy(SDL_Texture* copy, int w, int h, const SDL_FRect& dst,
                                 bool opaque) {
  // A copy SDL lets us lock is one whose memory its renderer blits from.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0) return false;
  const bool drawn = BlitOwn(static_cast<const uint8_t*>(pixels), pitch, w, h, 0, dst, opaque);
  SDL_UnlockTexture(copy);
  return drawn;
}

void SdlRenderer::FillClip(Color color) {
  if (clippedOut_ || clips_.empty()) return;
  // The clip grown by a unit, cut by the clip itself: exactly the pixels later draws in this
  // clip reach, and no more (the whole viewport would be walked for a few pixels).
  const RectI& c = clips_.back();
  const SDL_Rect around{c.x - 1, c.y - 1, c.w + 2, c.h + 2};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
  SDL_RenderFillRect(renderer_, &around);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Surface* SdlRenderer::DrawnSurface() const {
  // Only SDL's own software renderer draws into a surface (a named render driver may have
  // given a GL one where software was asked for).
  SDL_RendererInfo info{};
  if (!software_ || SDL_GetRendererInfo(renderer_, &info) != 0 ||
      std::strcmp(info.name, "software") != 0)
    return nullptr;
  return surface_ ? surface_ : SDL_GetWindowSurface(window_);
}

namespace {
void CopyRows(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
  const size_t bytes = static_cast<size_t>(r.w) * 4;
  for (int y = r.y; y < r.y + r.h; ++y)
    std::memcpy(
        static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(y) * to->pitch + r.x * 4,
        static_cast<const uint8_t*>(from->pixels) + static_cast<size_t>(y) * from->pitch + r.x * 4,
        bytes);
}
}  // namespace

bool SdlRenderer::KeepBase() {
  SDL_Surface* drawn = DrawnSurface();
  if (!drawn || drawn->format->BytesPerPixel != 4 || SDL_MUSTLOCK(drawn)) return false;
  SDL_RenderFlush(renderer_);
  if (!base_ || base_->w != drawn->w || base_->h != drawn->h ||
      base_->format->format != drawn->format->format) {
    if (base_) SDL_FreeSurface(base_);
    base_ = SDL_CreateRGBSurfaceWithFormat(0, drawn->w, drawn->h, 32, drawn->format->format);
    if (!base_) return false;
  }
  CopyRows(drawn, base_, SDL_Rect{0, 0, drawn->w, drawn->h});
  return true;
}

void SdlRenderer::RestoreBase() {
  SDL_Surface* drawn = DrawnSurface();
  if (clippedOut_ || clips_.empty() || !base_ || !drawn || base_->w != drawn->w ||
      base_->h != drawn->h)
    return;
  // SDL hands a clip to its surface when it next draws, turned into output pixels: a point
  // outside every clip makes it do so without drawing, and the surface's clip is then exactly
  // the pixels later draws in this clip reach.
  SDL_RenderDrawPoint(renderer_, -(1 << 20), -(1 << 20));
  SDL_RenderFlush(renderer_);
  SDL_Rect r{};
  SDL_GetClipRect(drawn, &r);
  if (r.w > 0 && r.h > 0) CopyRows(base_, drawn, r);
}

float SdlRenderer::OutputPixelsPerUnit() const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  return std::min(sx, sy);
}

bool SdlRenderer::HasLetterbox() const {
  if (designWidth_ <= 0 || designHeight_ <= 0) return false;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer_, &view);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // The viewport in output pixels must reach every edge.
  return view.x * sx > 0.5f || view.y * sy > 0.5f || (view.x + view.w) * sx < ow - 0.5f ||
         (view.y + view.h) * sy < oh - 0.5f;
}

void SdlRenderer::DrawQuad(const Texture* texture, const RectI& region, const Point corners[4],
                           Color tint) {
  if (clippedOut_ || tint.a == 0) return;
  const SdlTexture* sdl = Ready(texture);
  if (sdl && !sdl->Handle()) return;  // its pixels could not be made
  // Axis-aligned quads (the common case) go through the plain copy: exact and fast.
  bool axisAligned = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                     corners[0].x == corners[3].x && corners[1].x == corners[2].x;
  if (axisAligned) {
    float x0 = corners[0].x, x1 = corners[1].x, y0 = corners[0].y, y1 = corners[3].y;
    int flip = SDL_FLIP_NONE;
    if (x1 < x0) {
      std::swap(x0, x1);
      flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y1 < y0) {
      std::swap(y0, y1);
      flip |= SDL_FLIP_VERTICAL;
    }
    // Snap the edges to output pixels: SDL truncates position and size separately, which would
    // open one-pixel seams between neighbouring quads (the pieces of a sliced panel).
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    auto snap = [](float v, float scale) { return std::round(v * scale); };
    float px0 = snap(x0, sx), px1 = snap(x1, sx), py0 = snap(y0, sy), py1 = snap(y1, sy);
    if (px1 <= px0 || py1 <= py0) return;
    constexpr float kNudge = 0.01f;  // keeps the truncation on the intended pixel
    SDL_FRect dst{(px0 + kNudge) / sx, (py0 + kNudge) / sy, (px1 - px0 + kNudge) / sx,
                  (py1 - py0 + kNudge) / sy};
    // Opaque fills and opaque pictures are copied: blending them would give the same pixels
    // at several times the cost (a full-screen background is most of a frame).
    const bool opaque = tint.a == 255 && (!sdl || sdl->Opaque(region));
    if (!sdl) {
      SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
      if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(renderer_, &dst);
      if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    }
    SDL_Texture* handle = sdl->Handle();
    SDL_Rect src{region.x, region.y, region.w, region.h};
    // The software renderer draws a scaled region from a copy already at the drawn size: its
    // unscaled blended blits are many times faster than its scaled ones.
    const int pw = static_cast<int>(px1 - px0), ph = static_cast<int>(py1 - py0);
    // Untinted, unflipped pictures are blitted by our own code: a region of one value (which
    // scales to itself) at any size, others unscaled or from their scaled copy.
    const bool own = blitTarget_ && flip == SDL_FLIP_NONE && tint.r == 255 && tint.g == 255 &&
                     tint.b == 255 && tint.a == 255 && sdl->Pixels() && ValidRegion(*sdl, region);
    uint32_t value = 0;
    if (own && sdl->Uniform(region, &value) &&
        ((value >> 24) == 0 || BlitOwn(nullptr, 0, pw, ph, value, dst, opaque)))
      return;
    if (own && pw == region.w && ph == region.h) {
      const SDL_Surface* p = sdl->Pixels();
      const auto* at = static_cast<const uint8_t*>(p->pixels) +
                       static_cast<std::ptrdiff_t>(region.y) * p->pitch +
                       static_cast<std::ptrdiff_t>(region.x) * 4;
      if (BlitOwn(at, p->pitch, pw, ph, 0, dst, opaque)) return;
    }
    bool temporary = false;
    if (copies_ && sdl->Pixels() && (pw != region.w || ph != region.h) &&
        ValidRegion(*sdl, region)) {
      SDL_ScaleMode mode = SDL_ScaleModeLinear;
      SDL_GetTextureScaleMode(handle, &mode);
      SDL_Texture* scaled =
          copies_->Get(sdl->Id(), sdl->Pixels(), region.x, region.y, region.w, region.h, pw, ph,
                       mode != SDL_ScaleModeNearest, &temporary);
      if (scaled) {
        handle = scaled;
        src = SDL_Rect{0, 0, pw, ph};
        if (own && BlitScaledCopy(scaled, pw, ph, dst, opaque)) {
          if (temporary) SDL_DestroyTexture(scaled);
          return;
        }
      }
    }
    SDL_SetTextureColorMod(handle, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(handle, tint.a);
    if (opaque) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer_, handle, &src, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    if (temporary) {
      SDL_DestroyTexture(handle);  // SDL draws what is queued with it first
      return;
    }
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    if (opaque) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_Vertex v[4];
  float tw = sdl ? static_cast<float>(sdl->Width()) : 1.0f;
  float th = sdl ? static_cast<float>(sdl->Height()) : 1.0f;
  float u0 = region.x / tw, v0 = region.y / th;
  float u1 = (region.x + region.w) / tw, v1 = (region.y + region.h) / th;
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) {
    v[i].position = SDL_FPoint{corners[i].x, corners[i].y};
    v[i].color = ToSdl(tint);
    v[i].tex_coord = uv[i];
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, sdl ? sdl->Handle() : nullptr, v, 4, indices, 6);
}

void SdlRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int count) {
  if (clippedOut_ || count < 3) return;
  std::vector<SDL_Vertex> v(static_cast<size_t>(count - count % 3));
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].position = SDL_FPoint{vertices[i].position.x, vertices[i].position.y};
    v[i].color = ToSdl(vertices[i].color);
    v[i].tex_coord = SDL_FPoint{vertices[i].uv.x, vertices[i].uv.y};
  }
  const SdlTexture* sdl = Ready(texture);
  if (sdl && !sdl->Handle()) return;
  SDL_RenderGeometry(renderer_, sdl ? sdl->Handle() : nullptr, v.data(), static_cast<int>(v.size()),
                     nullptr, 0);
}

void SdlRenderer::PushClip(const RectI& rect) {
  if (partial_ && clips_.empty()) changed_.push_back(rect);  // a repainted area
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlRenderer::ApplyClip() {
  if (clips_.empty()) {
    clippedOut_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const RectI& c = clips_.back();
  // SDL treats an empty clip rectangle as "no clipping"; nothing may be drawn instead.
  clippedOut_ = c.w <= 0 || c.h <= 0;
  if (clippedOut_) return;
  SDL_Rect r{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::EndFrame() {
  clips_.clear();
  clippedOut_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (surface_) {
    SDL_RenderFlush(renderer_);
    return;
  }
  if (frame_ && SDL_GetRenderTarget(renderer_) == frame_) {
    PresentKeptFrame();
    return;
  }
  if (software_ && window_ && partial_) {
    PresentChangedAreas();
    return;
  }
  SDL_RenderPresent(renderer_);
}

void SdlRenderer::PresentChangedAreas() {
  // What the software renderer's present does, for the repainted areas only: the window
  // surface already holds the rest of the frame.
  SDL_RenderFlush(renderer_);
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer_, &view);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  std::vector<SDL_Rect> rects;
  for (const RectI& a : changed_) {
    // In output pixels, a pixel wider on each side than the area could reach.
    const int x0 = std::max(0, static_cast<int>(std::floor((view.x + a.x) * sx)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor((view.y + a.y) * sy)) - 1);
    const int x1 = std::min(ow, static_cast<int>(std::ceil((view.x + a.x + a.w) * sx)) + 1);
    const int y1 = std::min(oh, static_cast<int>(std::ceil((view.y + a.y + a.h) * sy)) + 1);
    if (x1 > x0 && y1 > y0) rects.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
  }
  if (!rects.empty())
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

PixelImage SdlRenderer::ReadPixels() const {
  PixelImage image;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    image.width = surface_->w;
    image.height = surface_->h;
    image.rgba.reset(new uint8_t[static_cast<size_t>(image.width) * image.height * 4]);
    SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels,
                      surface_->pitch, kImageFormat, image.rgba.get(), image.width * 4);
    return image;
  }
  // The window, as drawn (letterbox bars included), at output resolution. The logical scaling
  // is lifted for the read so the size SDL reads is exactly the size allocated here; with it
  // on, its rounding of the viewport could read a row more than the buffer holds.
  // A kept frame is read from its texture: the window's back buffer holds nothing defined
  // once presented.
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_GetRendererOutputSize(renderer_, &image.width, &image.height);
  image.rgba.reset(new uint8_t[static_cast<size_t>(image.width) * image.height * 4]());
  SDL_Rect all{0, 0, image.width, image.height};
  SDL_RenderReadPixels(renderer_, &all, kImageFormat, image.rgba.get(), image.width * 4);
  if (frame_)
    SDL_SetRenderTarget(renderer_, nullptr);  // the window's scaling comes back
  else if (lw > 0 && lh > 0)
    SDL_RenderSetLogicalSize(renderer_, lw, lh);
  return image;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  EnsurePngWriter();
  if (surface_) {
    SDL_RenderFlush(renderer_);
    return IMG_SavePNG(surface_, path.c_str()) == 0;
  }
  PixelImage image = ReadPixels();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.get(), image.width, image.height,
                                                      32, image.width * 4, kImageFormat);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

size_t SdlRenderer::ScaledCopyCount() const { return copies_ ? copies_->Count() : 0; }

size_t SdlRenderer::ScaledCopyCount(const Texture* texture) const {
  auto* sdl = static_cast<const SdlTexture*>(texture);
  return copies_ && sdl ? copies_->CountFor(sdl->Id()) : 0;
}

size_t SdlRenderer::ScaledCopyBytes() const { return copies_ ? copies_->Bytes() : 0; }
