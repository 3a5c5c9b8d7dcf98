#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/text/TextStyle.h"

struct _TTF_Font;
class LineBreaker;

// Where the fonts are.
struct TextFonts {
  std::string text = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// The size a text takes once laid out.
struct TextMetrics {
  int width = 0;   // widest line, design pixels
  int height = 0;  // all lines
  int lineCount = 0;
  std::vector<std::string> lines;  // the text of each line after wrapping (tags removed)
};

// Lays out and draws texts with the system fonts: WenQuanYi Micro Hei for CJK and Latin,
// Noto Color Emoji for emoji (chosen per code point: the first font that has the glyph).
// Drawn texts are kept in a cache keyed by text and style, so a label that shows the same
// string every frame is drawn once. Works on the headless backend (measures, no pixels).
class TextEngine {
 public:
  // Opens the fonts; a missing font is logged once and its glyphs drawn as boxes.
  explicit TextEngine(Renderer& renderer, TextFonts fonts = TextFonts());
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  const TextFonts& Fonts() const { return paths_; }
  bool HasTextFont() const;
  bool HasEmojiFont() const;

  TextMetrics Measure(const std::string& text, const TextStyle& style);
  // The drawn text as a sprite (native size = its metrics), from the cache when it is there.
  // An empty text gives a sprite of size 0 with no texture.
  std::shared_ptr<const Sprite> Render(const std::string& text, const TextStyle& style);
  // The drawn text as pixels (generated art uses this); never cached.
  PixelImage RenderImage(const std::string& text, const TextStyle& style);
  // One colour emoji scaled to `size` pixels high (empty image when the font lacks it).
  PixelImage RenderEmoji(const std::string& emoji, int size);
  // Lets go of the emoji pictures kept at the font's own size (about 70 KB each, and SDL_ttf's
  // copy of each): painting art needs many of them once, a running game few.
  void ForgetEmojiImages();

  // Words kept on one line where the text allows (see LineBreaker::KeepWords).
  void KeepWords(const std::vector<std::string>& words);

  // Drawn texts are kept in `folder` between runs from now on, so a start shows the labels an
  // earlier one drew without drawing them again (empty: not kept, the default). The file is
  // keyed by the fonts, the program and the kept words, and started anew past a few MB; a
  // run adds its first couple of hundred new texts (its start-up's), no more.
  void KeepPicturesIn(const std::string& folder);

  size_t CacheSize() const { return cache_.size(); }
  void SetCacheLimit(size_t limit) { cacheLimit_ = limit; }
  void ClearCache();

  // The process-wide engine the views use; set once at start-up (null until then).
  static TextEngine* Instance();
  static void SetInstance(TextEngine* engine);

 private:
  struct Glyph;
  struct Line;
  struct Layout;
  struct KeptPictures;
  _TTF_Font* TextFont(int size, bool bold, int outline = 0);
  const PixelImage* EmojiImage(uint32_t codePoint);
  Layout LayOut(const std::string& text, const TextStyle& style);
  PixelImage Draw(const Layout& layout, const TextStyle& style);
  std::string CacheKey(const std::string& text, const TextStyle& style) const;
  // The drawn text under `key` as kept by an earlier run, or null.
  std::shared_ptr<Texture> KeptPicture(const std::string& key, const std::string& text,
                                       const TextStyle& style, int* width, int* height);
  void KeepPicture(const std::string& key, const PixelImage& image);

  Renderer& renderer_;
  TextFonts paths_;
  std::unique_ptr<LineBreaker> lineBreaker_;
  // The text font's file, read once: every size and style opens from this memory instead of
  // reading the file again with a seek per glyph.
  std::string textFontData_;
  bool ttfStarted_ = false;
  bool textFontMissing_ = false;
  std::map<std::tuple<int, bool, int>, _TTF_Font*> textFonts_;  // size, bold, outline
  _TTF_Font* emojiFont_ = nullptr;
  std::unordered_map<uint32_t, PixelImage> emojiImages_;  // at the emoji font's own size

  std::shared_ptr<KeptPictures> kept_;  // drawn texts kept between runs (null: not kept)
  uint64_t wordsHash_ = 0;              // the kept words, which change where lines break

  using CacheList = std::list<std::pair<std::string, std::shared_ptr<const Sprite>>>;
  CacheList lru_;
  std::unordered_map<std::string, CacheList::iterator> cache_;
  size_t cacheLimit_ = 1024;
};
