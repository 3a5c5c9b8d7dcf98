/*
 * Turns styled text into pictures and sprites. LayOut splits the text into glyphs, picks a font
 * for each, wraps them into lines and sizes the whole; Measure reports that layout and Draw paints
 * it. Render looks in the memory cache first, then in the file of kept pictures, and only then
 * lays out and draws, handing new pictures back to both stores. The opened fonts, emoji pictures
 * and kept words are shared by all these paths, and a change of kept words makes both stores start
 * afresh because lines may break elsewhere.
 */
#include "engine/text/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/art/AtlasCache.h"
#include "engine/render/PixelImageOps.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace {

// Not owned: whoever made the engine destroys it, and the destructor clears this pointer if it
// still refers to that engine.
TextEngine* gInstance = nullptr;
constexpr int kEmojiStrike = 109;  // the only size Noto Color Emoji's bitmaps come in

// These may hang over the wrap width without starting a new line, and at a line's end they do not
// count towards its width.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// LayOut drops these, so emoji joined by U+200D come out as separate emoji, and "\r\n" counts as
// one newline.
bool IsZeroWidth(uint32_t cp) {
  return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x200B || cp == '\r' ||
         (cp >= 0x1F3FB && cp <= 0x1F3FF);  // skin-tone modifiers stand alone here
}

}  // namespace

// One code point with its look already resolved, so that wrapping and drawing need not go back to
// the spans. The advance is fixed here, and both the line widths and the drawing positions add up
// from it.
struct TextEngine::Glyph {
  enum Kind { Text, Emoji, Newline };
  uint32_t cp;
  Kind kind;
  Color color;
  bool bold;
  int size;
  float advance;
};

struct TextEngine::Line {
  std::vector<Glyph> glyphs;
  float width = 0;  // without trailing spaces
  // Distance from the line's top to the baseline that all its text shares, whatever the size.
  int ascent = 0;
  int height = 0;
};

struct TextEngine::Layout {
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
  // Pixels added on each of the four sides; width and height already include them.
  int outline = 0;
};

// The file of drawn texts, opened when first needed under the key in force then.
struct TextEngine::KeptPictures {
  explicit KeptPictures(AtlasCache c) : cache(std::move(c)) {}
  AtlasCache cache;
  // Set when the file is opened; valid only while opened is true.
  uint64_t key = 0;
  // Byte order of the kept pixels. It is mixed into the key, so pictures in one order are not
  // looked up as the other.
  bool bgra = false;
  bool opened = false;
  bool written = false;  // a picture was added since the file was read
  int added = 0;         // pictures added by this run
  std::shared_ptr<const AtlasCache::Kept> file;
};

namespace {
constexpr char kTextPictures[] = "texts";
constexpr size_t kTextPicturesLimit = 16u << 20;
// What a start draws is kept; a long session's ever-changing counters are not written out
// one by one.
constexpr int kTextPicturesPerRun = 200;
}  // namespace

TextEngine* TextEngine::Instance() { return gInstance; }
void TextEngine::SetInstance(TextEngine* engine) { gInstance = engine; }

TextEngine::TextEngine(Renderer& renderer, TextFonts fonts)
    : renderer_(renderer), paths_(std::move(fonts)), lineBreaker_(std::make_unique<LineBreaker>()) {
  if (TTF_Init() != 0) {
    spdlog::error("text: cannot start SDL_ttf: {}", TTF_GetError());
    return;
  }
  // Remembered so that the destructor calls TTF_Quit only after a TTF_Init that succeeded.
  ttfStarted_ = true;
  emojiFont_ = TTF_OpenFont(paths_.emoji.c_str(), kEmojiStrike);
  if (!emojiFont_)
    spdlog::error("text: emoji font {} not available: {}", paths_.emoji, TTF_GetError());
  // Opening one size now loads the font file and brings a missing font to light at start-up
  // instead of at the first label.
  if (!TextFont(28, false)) {
    spdlog::error("text: font {} not available: {}", paths_.text, TTF_GetError());
  }
}

// Fonts must be closed before TTF_Quit, and while textFontData_ still exists, since they read from
// it. Members are destroyed after this body, which keeps that order.
TextEngine::~TextEngine() {
  ClearCache();
  for (auto& [key, font] : textFonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (emojiFont_) TTF_CloseFont(emojiFont_);
  if (ttfStarted_) TTF_Quit();
  if (gInstance == this) gInstance = nullptr;
}

bool TextEngine::HasTextFont() const { return !textFontMissing_ && ttfStarted_; }
bool TextEngine::HasEmojiFont() const { return emojiFont_ != nullptr; }

// Returns the font opened for this size, weight and outline, opening it on first use; the engine
// owns it. Bold and outline are settings of an opened font, so each combination gets its own. A
// failure sets textFontMissing_, after which every call gives null without trying again.
_TTF_Font* TextEngine::TextFont(int size, bool bold, int outline) {
  if (!ttfStarted_ || textFontMissing_) return nullptr;
  size = std::clamp(size, 1, 512);
  auto key = std::make_tuple(size, bold, outline);
  auto it = textFonts_.find(key);
  if (it != textFonts_.end()) return it->second;
  // The fonts keep reading glyphs from this buffer, so it must not be resized or freed while one
  // of them is open. A short read empties it, which then counts as a missing font.
  if (textFontData_.empty()) {
    SDL_RWops* file = SDL_RWFromFile(paths_.text.c_str(), "rb");
    const Sint64 length = file ? SDL_RWsize(file) : -1;
    if (length > 0) {
      textFontData_.resize(static_cast<size_t>(length));
      if (SDL_RWread(file, textFontData_.data(), 1, textFontData_.size()) != textFontData_.size())
        textFontData_.clear();
    }
    if (file) SDL_RWclose(file);
  }
  TTF_Font* font = nullptr;
  if (!textFontData_.empty()) {
    SDL_RWops* memory =
        SDL_RWFromConstMem(textFontData_.data(), static_cast<int>(textFontData_.size()));
    // The 1 hands the memory stream to the font, which closes it along with itself; the bytes stay
    // ours. The last 0 picks the first face of a collection file.
    font = TTF_OpenFontIndexRW(memory, 1, size, 0);
  }
  if (!font) {
    textFontMissing_ = true;
    return nullptr;
  }
  TTF_SetFontKerning(font, 0);  // advances then add up to exactly what is drawn
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  textFonts_[key] = font;
  return font;
}

// An emoji that cannot be drawn is stored as an empty image, so the font is asked once per code
// point. The returned pointer stays good while other emoji are added, but not past
// ForgetEmojiImages.
const PixelImage* TextEngine::EmojiImage(uint32_t cp) {
  auto it = emojiImages_.find(cp);
  if (it != emojiImages_.end()) return it->second.width > 0 ? &it->second : nullptr;
  PixelImage image;
  if (emojiFont_ && TTF_GlyphIsProvided32(emojiFont_, cp)) {
    SDL_Surface* s = TTF_RenderGlyph32_Blended(emojiFont_, cp, SDL_Color{255, 255, 255, 255});
    image = ImageFromSurface(s);
    if (s) SDL_FreeSurface(s);
  }
  auto& slot = emojiImages_[cp] = std::move(image);
  return slot.width > 0 ? &slot : nullptr;
}

void TextEngine::ForgetEmojiImages() {
  emojiImages_.clear();
  if (emojiFont_) TTF_SetFontSize(emojiFont_, kEmojiStrike);  // empties its glyph cache
}

// Works in three passes: spans to glyphs with their advances, glyphs to lines, lines to heights.
// Without a font it still gives sizes from rough proportions, so layouts hold up on a machine that
// lacks one.
TextEngine::Layout TextEngine::LayOut(const std::string& text, const TextStyle& style) {
  Layout layout;
  layout.outline = std::max(0, style.outlineWidth);
  std::vector<TextSpan> spans;
  if (style.richText) {
    spans = ParseRichText(text, style.color, style.bold);
  } else {
    spans.push_back(TextSpan{text, style.color, style.bold, 0});
  }

  std::vector<Glyph> glyphs;
  for (const auto& span : spans) {
    int size = span.size > 0 ? span.size : style.fontSize;
    TTF_Font* font = TextFont(size, span.bold);
    for (uint32_t cp : DecodeUtf8(span.text)) {
      if (IsZeroWidth(cp)) continue;
      Glyph g{cp, Glyph::Text, span.color, span.bold, size, 0};
      if (cp == '\n') {
        g.kind = Glyph::Newline;
      } else if (cp == '\t') {
        g.cp = ' ';
      }
      if (g.kind == Glyph::Text) {
        // The text font comes first: an emoji picture is used only for a code point that font
        // lacks.
        bool inText = font && TTF_GlyphIsProvided32(font, g.cp);
        const PixelImage* emoji = inText ? nullptr : EmojiImage(g.cp);
        if (emoji) {
          g.kind = Glyph::Emoji;
          float h = size * 1.1f;
          // Emoji are drawn a tenth taller than the text size, keeping their proportions: at size
          // 30 a picture of 136 by 128 becomes 33 high and 35 wide.
          g.advance = std::round(h * emoji->width / emoji->height);
        } else if (font) {
          int minx, maxx, miny, maxy, advance = 0;
          TTF_GlyphMetrics32(font, g.cp, &minx, &maxx, &miny, &maxy, &advance);
          g.advance = static_cast<float>(advance);
        } else {
          // Estimate without a font: at size 20 a Latin letter takes 11 pixels, and a character
          // from U+2E80 up, where the CJK blocks begin, takes 20.
          g.advance = std::round(size * (g.cp < 0x2E80 ? 0.55f : 1.0f));
        }
      }
      glyphs.push_back(g);
    }
  }

  // Closes a line and leaves `line` empty for the next. Only a glyph that is no space moves
  // `trimmed` on, so spaces inside a line count and trailing ones do not.
  auto finish = [&](Line& line) {
    float w = 0, trimmed = 0;
    for (const auto& g : line.glyphs) {
      w += g.advance;
      if (!IsSpace(g.cp)) trimmed = w;
    }
    line.width = trimmed;
    layout.lines.push_back(std::move(line));
    line = Line{};
  };

  std::vector<LineBreak> breaks;
  const float wrap = static_cast<float>(style.wrapWidth);
  if (wrap > 0) {
    // Built from the glyphs and not from the text, because tags and zero-width characters are gone
    // by now and breaks[i] must speak of glyphs[i].
    std::vector<uint32_t> cps;
    cps.reserve(glyphs.size());
    for (const Glyph& g : glyphs) cps.push_back(g.cp);
    breaks = lineBreaker_->Find(cps);
  }
  // Where the current line may end, as indices into `glyphs` (0 = none yet on this line):
  // the last place after punctuation or a space (and how full the line is there), the last
  // place between words, the last allowed one.
  size_t lineStart = 0, lastPause = 0, lastGood = 0, lastAny = 0;
  float pauseWidth = 0, width = 0;
  // Records glyph i as a possible start of the next line. It must run before that glyph's advance
  // is added, so that pauseWidth is the width of what would stay. The line's first glyph is
  // refused, so a cut leaves at least one glyph behind; without wrapping `breaks` is empty and
  // nothing is recorded.
  auto note = [&](size_t i) {
    if (i <= lineStart || i >= breaks.size()) return;
    if (breaks[i] == LineBreak::Pause) {
      lastPause = i;
      pauseWidth = width;
    }
    if (breaks[i] >= LineBreak::Good) lastGood = i;
    if (breaks[i] != LineBreak::None) lastAny = i;
  };
  Line line;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.kind == Glyph::Newline) {
      finish(line);
      width = 0;
      // Throughout the loop line.glyphs[n] is glyphs[lineStart + n]; the cut below relies on this.
      // The newline itself joins no line, hence the + 1.
      lineStart = i + 1;
      lastPause = lastGood = lastAny = 0;
      continue;
    }
    note(i);
    // A glyph wider than the whole wrap width still gets placed, because an empty line is not
    // wrapped.
    if (wrap > 0 && !line.glyphs.empty() && !IsSpace(g.cp) && width + g.advance > wrap) {
      // Prefer a pause (after "，" or a space) that leaves the line at least half full, then a
      // break between words, then any allowed one; a line with none at all (one long word)
      // is cut where it overflows.
      size_t at = lastPause > 0 && pauseWidth >= 0.5f * wrap ? lastPause
                  : lastGood > 0                             ? lastGood
                  : lastAny > 0                              ? lastAny
                                                             : i;
      // Everything from the chosen break up to the current glyph moves down to the new line.
      Line next;
      next.glyphs.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(at - lineStart),
                         line.glyphs.end());
      line.glyphs.resize(at - lineStart);
      finish(line);
      line = std::move(next);
      lineStart = at;
      lastPause = lastGood = lastAny = 0;
      width = 0;
      // The glyphs moved down may hold breaks of their own. They are noted again with widths
      // counted from the new line's start, or the next overflow would find no place to cut.
      for (size_t k = lineStart; k < i; ++k) {
        note(k);
        width += glyphs[k].advance;
      }
      note(i);
    }
    line.glyphs.push_back(g);
    width += g.advance;
  }
  // Runs even when nothing is left, so an empty text has one line and a text ending in a newline
  // has an empty last one.
  finish(line);

  // Vertical metrics: each line is as tall as its largest font.
  float total = 0, widest = 0;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    Line& l = layout.lines[i];
    int ascent = 0, descent = 0;
    auto account = [&](int size, bool bold) {
      TTF_Font* f = TextFont(size, bold);
      int a = f ? TTF_FontAscent(f) : static_cast<int>(size * 0.8f);
      int h = f ? TTF_FontHeight(f) : static_cast<int>(size * 1.2f);
      ascent = std::max(ascent, a);
      descent = std::max(descent, h - a);
    };
    // A blank line has no glyph to take a height from, so it gets the height of the style's own
    // font.
    if (l.glyphs.empty()) account(style.fontSize, style.bold);
    for (const auto& g : l.glyphs) account(g.size, g.bold);
    l.ascent = ascent;
    l.height = ascent + descent;
    // Spacing stretches every line but the last: two lines of 40 at spacing 1.5 take 60 + 40 =
    // 100.
    total += i + 1 < layout.lines.size() ? l.height * style.lineSpacing : l.height;
    widest = std::max(widest, l.width);
  }
  layout.width = static_cast<int>(std::ceil(widest)) + 2 * layout.outline;
  layout.height = static_cast<int>(std::ceil(total)) + 2 * layout.outline;
  return layout;
}

void TextEngine::KeepWords(const std::vector<std::string>& words) {
  lineBreaker_->KeepWords(words);
  // The + 1 takes in the string's closing zero, so that the lists "ab", "c" and "a", "bc" do not
  // feed the same bytes to the hash.
  for (const std::string& w : words)
    wordsHash_ = AtlasCache::Mix(wordsHash_, w.data(), w.size() + 1);
  if (kept_) kept_->opened = false;  // another key now
  // Cached sprites were wrapped under the old words.
  ClearCache();
}

// Dropping the old store first means an empty folder turns keeping off. A backend that needs no
// pixels has no pictures worth keeping.
void TextEngine::KeepPicturesIn(const std::string& folder) {
  kept_.reset();
  if (folder.empty() || !renderer_.NeedsPixels()) return;
  kept_ = std::make_shared<KeptPictures>(
      AtlasCache(folder, AtlasCache::SeedFor({paths_.text, paths_.emoji})));
  kept_->bgra = renderer_.KeepsBgra();
}

// Gives a texture whose pixels are filled in when it is first used, while the size is known at
// once from the file. Opening the file here also sets the key that KeepPicture writes under, so
// Render has to call this one first.
std::shared_ptr<Texture> TextEngine::KeptPicture(const std::string& key, const std::string& text,
                                                 const TextStyle& style, int* width, int* height) {
  if (!kept_) return nullptr;
  KeptPictures& k = *kept_;
  if (!k.opened) {
    k.key = AtlasCache::Mix(k.cache.Key(wordsHash_), &k.bgra, sizeof k.bgra);
    k.file = k.cache.OpenPictures(kTextPictures, k.key);
    k.opened = true;
    k.written = false;
  }
  const int i = k.file ? k.file->Find(key) : -1;
  if (i < 0) return nullptr;
  std::tie(*width, *height) = k.file->Size(static_cast<size_t>(i));
  auto file = k.file;
  // The captured pointer keeps the file alive for textures not filled yet, even after kept_ is
  // replaced or reopened.
  auto fill = [file, i](uint8_t* rows, int pitch) { return file->ReadInto(i, rows, pitch); };
  // Kept in BGRA, the picture reaches the second function only when its bytes failed their
  // check: the text is drawn again then (the engine outlives every texture it made).
  return renderer_.CreateFilledTextureOnUse(
      *width, *height, k.bgra ? Renderer::PixelFill(fill) : nullptr,
      [this, file, i, key, text, style, bgra = k.bgra] {
        // In BGRA the fast fill has already failed by now, so the file is not read again and the
        // empty image leads straight to the redraw.
        PixelImage image = bgra ? PixelImage{} : file->Read(i);
        if (image.rgba) return image;
        spdlog::warn("text: a kept picture of '{}' is damaged; drawn again", text);
        image = Draw(LayOut(text, style), style);
        KeepPicture(key, image);
        return image;
      });
}

// Does nothing until KeptPicture has opened the file. After KeepWords that also stops a late
// redraw from being stored under the outdated key.
void TextEngine::KeepPicture(const std::string& key, const PixelImage& image) {
  if (!kept_ || !kept_->opened || !image.rgba || kept_->added >= kTextPicturesPerRun) return;
  KeptPictures& k = *kept_;
  ++k.added;
  k.cache.AddPicture(kTextPictures, k.key, key, image, k.bgra, k.written ? nullptr : k.file.get(),
                     kTextPicturesLimit);
  k.written = true;
}

// Lays the text out anew on each call; nothing is cached here, so avoid it in per-frame code.
TextMetrics TextEngine::Measure(const std::string& text, const TextStyle& style) {
  Layout layout = LayOut(text, style);
  TextMetrics m;
  m.width = layout.width;
  m.height = layout.height;
  m.lineCount = static_cast<int>(layout.lines.size());
  for (const auto& line : layout.lines) {
    std::string s;
    for (const auto& g : line.glyphs) AppendUtf8(s, g.cp);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    m.lines.push_back(std::move(s));
  }
  return m;
}

// Paints line by line with the same steps LayOut measured with. Change an advance, the emoji
// height or the line spacing in one and the other must follow, or text runs out of its picture.
PixelImage TextEngine::Draw(const Layout& layout, const TextStyle& style) {
  PixelImage image = MakeImage(layout.width, layout.height);
  if (!image.rgba) return image;
  const int ow = layout.outline;
  float top = static_cast<float>(ow);
  const float innerWidth = static_cast<float>(layout.width - 2 * ow);
  for (const Line& line : layout.lines) {
    float x = ow;
    // Rounded so that text starts on a whole pixel: a line of 151 in 200 starts at 25.
    if (style.align == TextAlign::Center) x += std::round((innerWidth - line.width) / 2);
    if (style.align == TextAlign::Right) x += innerWidth - line.width;
    const int baseline = static_cast<int>(top) + line.ascent;
    for (size_t i = 0; i < line.glyphs.size();) {
      const Glyph& g = line.glyphs[i];
      if (g.kind == Glyph::Emoji) {
        if (const PixelImage* emoji = EmojiImage(g.cp)) {
          float h = g.size * 1.1f;
          float y = top + (line.height - h) / 2;
          DrawImageScaled(image, *emoji, x, y, g.advance, h, g.color.a / 255.0f);
        }
        x += g.advance;
        ++i;
        continue;
      }
      // A run of text glyphs with one look is drawn in one go.
      size_t j = i;
      std::string run;
      float runWidth = 0;
      // The glyph at i matches itself, so a run holds at least one glyph and the outer loop moves
      // on. Newlines, which would match neither branch, are left out of lines by LayOut.
      while (j < line.glyphs.size() && line.glyphs[j].kind == Glyph::Text &&
             line.glyphs[j].size == g.size && line.glyphs[j].bold == g.bold &&
             line.glyphs[j].color.r == g.color.r && line.glyphs[j].color.g == g.color.g &&
             line.glyphs[j].color.b == g.color.b && line.glyphs[j].color.a == g.color.a) {
        AppendUtf8(run, line.glyphs[j].cp);
        runWidth += line.glyphs[j].advance;
        ++j;
      }
      TTF_Font* font = TextFont(g.size, g.bold);
      if (font && !run.empty()) {
        // Sets every size on the shared baseline: in a line with ascent 40, a font with ascent 25
        // starts 15 pixels lower.
        int y = baseline - TTF_FontAscent(font);
        if (ow > 0) {
          if (TTF_Font* outline = TextFont(g.size, g.bold, ow)) {
            Color oc = style.outlineColor;
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(outline, run.c_str(), SDL_Color{oc.r, oc.g, oc.b, 255});
            PixelImage pic = ImageFromSurface(s);
            if (s) SDL_FreeSurface(s);
            // The outline goes down first so the letters cover its inside. Its picture is larger
            // by ow on each side, hence the shift. Its opacity is multiplied by the text's, so a
            // fading label fades as a whole.
            DrawImageOver(image, pic, static_cast<int>(x) - ow, y - ow,
                          oc.a / 255.0f * g.color.a / 255.0f);
          }
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(),
                                                SDL_Color{g.color.r, g.color.g, g.color.b, 255});
        PixelImage pic = ImageFromSurface(s);
        if (s) SDL_FreeSurface(s);
        DrawImageOver(image, pic, static_cast<int>(x), y, g.color.a / 255.0f);
      }
      x += runWidth;
      i = j;
    }
    top += line.height * style.lineSpacing;
  }
  return image;
}

PixelImage TextEngine::RenderImage(const std::string& text, const TextStyle& style) {
  return Draw(LayOut(text, style), style);
}

// Draws the first code point that is not zero-width and ignores the rest.
PixelImage TextEngine::RenderEmoji(const std::string& emoji, int size) {
  for (uint32_t cp : DecodeUtf8(emoji)) {
    if (IsZeroWidth(cp)) continue;
    const PixelImage* src = EmojiImage(cp);
    if (!src || size <= 0) return {};
    int w = std::max(
        1, static_cast<int>(std::round(static_cast<float>(size) * src->width / src->height)));
    PixelImage out = MakeImage(w, size);
    DrawImageScaled(out, *src, 0, 0, static_cast<float>(w), static_cast<float>(size));
    return out;
  }
  return {};
}

// Also names the picture in the file kept between runs. A style field that changes the drawing
// must be part of this string, or two looks would share one picture.
std::string TextEngine::CacheKey(const std::string& text, const TextStyle& s) const {
  auto c = [](Color k) { return std::to_string((k.r << 24) | (k.g << 16) | (k.b << 8) | k.a); };
  return text + '\x1f' + std::to_string(s.fontSize) + ',' + c(s.color) + ',' +
         std::to_string(static_cast<int>(s.align)) + ',' + std::to_string(s.wrapWidth) + ',' +
         std::to_string(s.lineSpacing) + ',' + (s.bold ? "b" : "") + (s.richText ? "r" : "") + ',' +
         c(s.outlineColor) + ',' + std::to_string(s.outlineWidth);
}

// The list runs from most to least recently used, and the map points into it. The returned sprite
// is shared, so it outlives its removal from the cache.
std::shared_ptr<const Sprite> TextEngine::Render(const std::string& text, const TextStyle& style) {
  std::string key = CacheKey(text, style);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    // Moving the node within the list leaves the iterator stored in the map valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->second;
  }
  auto sprite = std::make_shared<Sprite>();
  int keptW = 0, keptH = 0;
  if (text.empty()) {
    // nothing to draw
  } else if (auto kept = KeptPicture(key, text, style, &keptW, &keptH)) {
    sprite->width = static_cast<float>(keptW);
    sprite->height = static_cast<float>(keptH);
    sprite->region = RectI{0, 0, keptW, keptH};
    sprite->texture = std::move(kept);
  } else {
    Layout layout = LayOut(text, style);
    PixelImage image;
    if (renderer_.NeedsPixels()) {
      image = Draw(layout, style);
      KeepPicture(key, image);
    } else {
      // A headless backend gets an image with a size but no pixels, so sprites measure the same
      // there.
      image.width = layout.width;
      image.height = layout.height;
    }
    sprite->width = static_cast<float>(layout.width);
    sprite->height = static_cast<float>(layout.height);
    sprite->region = RectI{0, 0, layout.width, layout.height};
    if (layout.width > 0 && layout.height > 0) sprite->texture = renderer_.CreateTexture(image);
  }
  lru_.emplace_front(key, sprite);
  cache_[key] = lru_.begin();
  while (cache_.size() > cacheLimit_ && !lru_.empty()) {
    // The map entry goes first, since its key is read from the list node that pop_back destroys.
    cache_.erase(lru_.back().first);
    lru_.pop_back();
  }
  return sprite;
}

void TextEngine::ClearCache() {
  cache_.clear();
  lru_.clear();
}
