/*
 * Turns a JSON description of a sprite into a finished RGBA picture. ResolveRecipe comes first: it
 * gives the recipe a name, settles its picks and "$" references and drops layers left without a
 * picture. PaintRecipe then hands the resolved recipe to a Painter, which does not look up
 * references itself, and the layers are painted over one another in list order. Lengths in a
 * recipe are in its own units and become pixels through its scale. A failure travels as a message
 * in a shared error text, and the painter also reads that text to tell a bad value from an absent
 * one.
 */
#include "engine/art/ArtRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/art/ArtPainter.h"
#include "engine/render/PixelImageOps.h"
#include "engine/text/TextEngine.h"
#include "engine/text/TextStyle.h"

using nlohmann::json;

namespace {

// Limit in pixels for either side after scaling: a width of 1024 at scale 2 passes, 1025 does not.
// A full 2048 by 2048 picture already takes 16 MiB at four bytes a pixel.
constexpr int kMaxSide = 2048;

// Hue `h` in degrees, `s` and `l` from 0 to 1; the result is opaque. The three channels are one
// curve read at offsets 0, 8 and 4 on a twelve-step hue circle. For h 0, s 1, l 0.5 the red offset
// gives k = 0 and v = 1, the other two give v = 0: pure red.
Color Hsl(float h, float s, float l) {
  auto f = [&](float n) {
    float k = std::fmod(n + h / 30.0f, 12.0f);
    float a = s * std::min(l, 1 - l);
    float v = l - a * std::max(-1.0f, std::min({k - 3, 9 - k, 1.0f}));
    return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
  };
  return {f(0), f(8), f(4), 255};
}

// The picture mirrored left to right (`horizontal`) or top to bottom.
PixelImage Mirrored(const PixelImage& pic, bool horizontal) {
  PixelImage out = MakeImage(pic.width, pic.height);
  for (int row = 0; row < pic.height; ++row) {
    for (int col = 0; col < pic.width; ++col) {
      int toRow = horizontal ? row : pic.height - 1 - row;
      int toCol = horizontal ? pic.width - 1 - col : col;
      std::copy_n(pic.rgba.get() + (row * pic.width + col) * 4, 4,
                  out.rgba.get() + (toRow * out.width + toCol) * 4);
    }
  }
  return out;
}

// Recolours a picture towards `tint`, keeping its shading: each pixel's brightness (times
// `gain`, so a dark animal can turn white) times the tint, mixed in by `amount` (0 leaves
// it, 1 is the tint alone). Gives one emoji the fur of several breeds.
void Tint(PixelImage& pic, Color tint, float amount, float gain) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  uint8_t* p = pic.rgba.get();
  // Alpha is left alone, so the outline stays as it was. A grey of 100 with a white tint, gain
  // 1.35 and amount 0.6 has light 0.39 and shade 0.53, so its target is 135 and it ends near 121.
  for (int i = 0; i < pic.width * pic.height; ++i, p += 4) {
    float light = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
    float shade = std::min(1.0f, light * gain);
    const uint8_t target[3] = {tint.r, tint.g, tint.b};
    for (int c = 0; c < 3; ++c) {
      float v = p[c] + (target[c] * shade - p[c]) * amount;
      p[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
    }
  }
}

// The picture turned `degrees` clockwise about its centre, on a canvas that holds it whole
// (bilinear, premultiplied so edges stay clean).
PixelImage Rotated(const PixelImage& pic, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  // The box around the turned corners, rounded up: a 100 by 100 picture at 45 degrees needs 141.42
  // pixels a side, so 142.
  const int w = static_cast<int>(std::ceil(std::abs(pic.width * c) + std::abs(pic.height * s)));
  const int h = static_cast<int>(std::ceil(std::abs(pic.width * s) + std::abs(pic.height * c)));
  PixelImage out = MakeImage(w, h);
  const float cx = pic.width / 2.0f, cy = pic.height / 2.0f;
  // Reads outside the picture count as transparent, which fades the turned edges instead of
  // repeating the border pixels. Colour comes back multiplied by alpha, so clear pixels add no
  // colour to the blend.
  auto at = [&](int x, int y, int ch) -> float {
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) return 0;
    const uint8_t* q = pic.rgba.get() + (y * pic.width + x) * 4;
    return ch == 3 ? q[3] : q[ch] * (q[3] / 255.0f);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
      // Works backwards, from each output pixel to the source point that lands on it, so the
      // result has no holes. The half pixels keep both pictures measured from pixel centres.
      float sx = c * dx + s * dy + cx - 0.5f, sy = -s * dx + c * dy + cy - 0.5f;
      int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      float fx = sx - x0, fy = sy - y0;
      float v[4];
      for (int ch = 0; ch < 4; ++ch) {
        v[ch] = (at(x0, y0, ch) * (1 - fx) + at(x0 + 1, y0, ch) * fx) * (1 - fy) +
                (at(x0, y0 + 1, ch) * (1 - fx) + at(x0 + 1, y0 + 1, ch) * fx) * fy;
      }
      uint8_t* o = out.rgba.get() + (y * w + x) * 4;
      o[3] = static_cast<uint8_t>(std::clamp(v[3], 0.0f, 255.0f));
      for (int ch = 0; ch < 3; ++ch) {
        // Undoes the multiplication by alpha, as the picture is stored with straight colour; a
        // fully clear pixel has nothing to divide by and becomes black.
        float straight = v[3] > 0 ? v[ch] * 255.0f / v[3] : 0;
        o[ch] = static_cast<uint8_t>(std::clamp(straight, 0.0f, 255.0f));
      }
    }
  }
  return out;
}

// Paints one resolved recipe. Paint must set the scale and the canvas size before any layer method
// runs, since Rect depends on them. The layer methods return false to stop the whole painting.
class Painter {
 public:
  Painter(const json& recipe, TextEngine* text, std::string* error)
      : recipe_(recipe), text_(text), error_(error) {
    name_ = recipe.value("name", std::string());
  }

  // Returns false so that callers can report and leave in one statement. The first message is
  // kept, so a later failure does not hide the cause.
  bool Fail(const std::string& why) {
    if (error_ && error_->empty()) *error_ = why;
    return false;
  }

  // False means either that the key is absent, with `*out` left at the caller's default, or that
  // its value is bad. Only the error text tells the two apart, so callers check it after reading
  // their colours.
  bool ReadColor(const json& layer, const char* key, Color* out) {
    auto it = layer.find(key);
    if (it == layer.end()) return false;
    if (!it->is_string()) return Fail(std::string("'") + key + "' is not a colour text");
    std::string v = it->get<std::string>();
    // The three automatic colours share the hue drawn from the recipe's name, so a fill, its
    // gradient end and its outline match when they mix them.
    if (v == "auto") {
      *out = ColorFromName(name_);
    } else if (v == "auto:dark") {
      *out = ColorFromName(name_, 0.45f, 0.42f);
    } else if (v == "auto:light") {
      *out = ColorFromName(name_, 0.5f, 0.88f);
    } else if (!ParseColor(v, out)) {
      return Fail(std::string("'") + key + "' has a bad colour \"" + v + "\"");
    }
    return true;
  }

  // A value of another type counts as absent and gives the fallback without an error.
  float Num(const json& layer, const char* key, float fallback) {
    auto it = layer.find(key);
    return it != layer.end() && it->is_number() ? it->get<float>() : fallback;
  }

  // The layer's rectangle in pixels.
  bool Rect(const json& layer, float* x, float* y, float* w, float* h) {
    *x = 0;
    *y = 0;
    *w = width_;
    *h = height_;
    // Without a rectangle the layer covers the whole canvas, but inset, dx and dy still apply. At
    // scale 2, [10, 10, 40, 20] with inset 4 becomes x 28, y 28, w 64, h 24 in pixels.
    if (auto it = layer.find("rect"); it != layer.end()) {
      if (!it->is_array() || it->size() != 4) return Fail("'rect' must be [x, y, w, h]");
      for (const auto& v : *it) {
        if (!v.is_number()) return Fail("'rect' must hold numbers");
      }
      *x = (*it)[0].get<float>() * scale_;
      *y = (*it)[1].get<float>() * scale_;
      *w = (*it)[2].get<float>() * scale_;
      *h = (*it)[3].get<float>() * scale_;
    }
    float inset = Num(layer, "inset", 0) * scale_;
    *x += inset + Num(layer, "dx", 0) * scale_;
    *y += inset + Num(layer, "dy", 0) * scale_;
    *w -= 2 * inset;
    *h -= 2 * inset;
    // Too large an inset ends here as well, and fails the recipe rather than just skipping the
    // layer.
    return *w > 0 && *h > 0 ? true : Fail("a layer rectangle is empty");
  }

  // The layer must have a "shape" key, which Paint checks before calling.
  bool Shape(const json& layer, PixelImage& image) {
    static const std::pair<const char*, ShapeKind> kinds[] = {
        {"rect", ShapeKind::Rect},      {"roundrect", ShapeKind::RoundRect},
        {"circle", ShapeKind::Circle},  {"ellipse", ShapeKind::Ellipse},
        {"ring", ShapeKind::Ring},      {"triangle", ShapeKind::Triangle},
        {"star", ShapeKind::Star},      {"diamond", ShapeKind::Diamond},
        {"polygon", ShapeKind::Polygon}};
    std::string kind = layer["shape"].is_string() ? layer["shape"].get<std::string>() : "";
    ShapeDef s;
    bool known = false;
    for (const auto& [n, k] : kinds) {
      if (kind == n) {
        s.kind = k;
        known = true;
      }
    }
    if (!known) return Fail("unknown shape \"" + kind + "\"");
    if (!Rect(layer, &s.x, &s.y, &s.w, &s.h)) return false;
    if (s.kind == ShapeKind::Circle) {  // a circle keeps its centre and fits the rectangle
      float d = std::min(s.w, s.h);
      s.x += (s.w - d) / 2;
      s.y += (s.h - d) / 2;
      s.w = s.h = d;
    }
    // The default corner is a fifth of the shorter side. That side is already in pixels, so it is
    // divided by the scale here because the result is multiplied by it again.
    s.radius = Num(layer, "radius", std::min(s.w, s.h) * 0.2f / scale_) * scale_;
    s.ringWidth = Num(layer, "ringWidth", 6) * scale_;
    s.rotate = Num(layer, "rotate", 0);
    s.points = static_cast<int>(Num(layer, "points", 5));
    s.innerRatio = Num(layer, "innerRatio", 0.45f);
    PaintDef paint;
    // A missing fill is no error: the shape stays white. Only a message in the error text stops
    // the layer.
    if (!ReadColor(layer, "fill", &paint.fill) && error_ && !error_->empty()) return false;
    // The gradient is switched on by "fill2" alone; "gradient" just chooses its direction, and an
    // unknown word means vertical.
    if (ReadColor(layer, "fill2", &paint.fill2)) {
      std::string g = layer.value("gradient", std::string("vertical"));
      paint.gradient = g == "horizontal" ? GradientKind::Horizontal
                       : g == "radial"   ? GradientKind::Radial
                                         : GradientKind::Vertical;
    }
    if (error_ && !error_->empty()) return false;
    float alpha = Num(layer, "alpha", 1);
    // The layer's alpha multiplies the colour's own: 200 at 0.5 gives 100.
    paint.fill.a = static_cast<uint8_t>(paint.fill.a * alpha);
    paint.fill2.a = static_cast<uint8_t>(paint.fill2.a * alpha);
    Color outline;
    // With an outline the inside is painted only if "fill" is given, so an outline alone leaves
    // the middle open. Without an outline the shape is always filled.
    if (ReadColor(layer, "outline", &outline)) {
      float ow = Num(layer, "outlineWidth", 3) * scale_;
      outline.a = static_cast<uint8_t>(outline.a * alpha);
      // The fill overlaps the band a little so their soft edges meet without a seam.
      if (layer.contains("fill")) PaintShape(image, s, paint, std::max(0.0f, ow - 1));
      PaintOutline(image, s, outline, ow);
    } else {
      if (error_ && !error_->empty()) return false;
      PaintShape(image, s, paint);
    }
    return true;
  }

  // Serves both "text" and "glyph" layers, which differ in the key read and in the default size:
  // 0.72 of the rectangle's height for a glyph, 0.5 for text.
  bool Text(const json& layer, PixelImage& image, bool glyph) {
    const char* key = glyph ? "glyph" : "text";
    if (!layer[key].is_string()) return Fail(std::string("'") + key + "' must be a text");
    std::string value = layer[key].get<std::string>();
    // An empty text succeeds without drawing, and is tested before the engine so that it needs
    // none.
    if (value.empty()) return true;
    if (!text_) return Fail("no text engine for a text layer");
    float x, y, w, h;
    if (!Rect(layer, &x, &y, &w, &h)) return false;
    TextStyle style;
    style.fontSize =
        static_cast<int>(Num(layer, "size", h / scale_ * (glyph ? 0.72f : 0.5f)) * scale_);
    style.bold = layer.value("bold", false);
    style.richText = true;
    style.color = Color{255, 255, 255, 255};
    // The result can be ignored: an absent colour keeps the white set above, and a bad one is
    // caught by the error check below.
    ReadColor(layer, "color", &style.color);
    if (ReadColor(layer, "outline", &style.outlineColor)) {
      style.outlineWidth = std::max(1, static_cast<int>(Num(layer, "outlineWidth", 2) * scale_));
    }
    if (error_ && !error_->empty()) return false;
    std::string align = layer.value("align", std::string("center"));
    style.align = align == "left"    ? TextAlign::Left
                  : align == "right" ? TextAlign::Right
                                     : TextAlign::Center;
    if (layer.value("wrap", false)) style.wrapWidth = static_cast<int>(w);
    // Shrink until it fits the rectangle (long labels on small buttons).
    TextMetrics m = text_->Measure(value, style);
    // Each round cuts a tenth and drops the fraction, 36 to 32 to 28, but does not go below 6.
    // After twelve rounds, or at size 6, the text is drawn even if it still sticks out.
    for (int i = 0; i < 12 && (m.width > w || m.height > h) && style.fontSize > 6; ++i) {
      style.fontSize = std::max(6, static_cast<int>(style.fontSize * 0.9f));
      m = text_->Measure(value, style);
    }
    PixelImage pic = text_->RenderImage(value, style);
    if (!pic.rgba) return Fail(std::string("the ") + key + " \"" + value + "\" draws nothing");
    // Alignment moves the picture sideways only; vertically it is centred. A picture 60 wide in a
    // rectangle 100 wide starts 20 in when centred and 40 in when right-aligned.
    float px = align == "left" ? x : align == "right" ? x + w - pic.width : x + (w - pic.width) / 2;
    float py = y + (h - pic.height) / 2;
    DrawImageOver(image, pic, static_cast<int>(std::round(px)), static_cast<int>(std::round(py)));
    return true;
  }

  bool Emoji(const json& layer, PixelImage& image) {
    if (!layer["emoji"].is_string()) return Fail("'emoji' must be a text");
    std::string value = layer["emoji"].get<std::string>();
    if (!text_) return Fail("no text engine for an emoji layer");
    float x, y, w, h;
    if (!Rect(layer, &x, &y, &w, &h)) return false;
    // The default size is 0.8 of the rectangle's shorter side. Unlike text, an emoji is not shrunk
    // to fit afterwards.
    int size = static_cast<int>(Num(layer, "size", std::min(w, h) / scale_ * 0.8f) * scale_);
    PixelImage pic = text_->RenderEmoji(value, size);
    if (!pic.rgba) return Fail("emoji \"" + value + "\" is not in the emoji font");
    if (layer.value("flip", false)) pic = Mirrored(pic, true);
    if (layer.value("flipY", false)) pic = Mirrored(pic, false);
    Color tint;
    if (ReadColor(layer, "tint", &tint))
      Tint(pic, tint, Num(layer, "tintAmount", 0.6f), Num(layer, "tintGain", 1.35f));
    if (error_ && !error_->empty()) return false;
    // Turned last, after flipping and tinting, and before the position is worked out: the canvas
    // may have grown, and centring by its new size keeps the emoji's middle in place.
    if (float degrees = Num(layer, "rotate", 0); degrees != 0) pic = Rotated(pic, degrees);
    float px = x + (w - pic.width) / 2, py = y + (h - pic.height) / 2;
    float opacity = Num(layer, "alpha", 1);
    DrawImageOver(image, pic, static_cast<int>(std::round(px)), static_cast<int>(std::round(py)),
                  opacity);
    return true;
  }

  bool Checker(const json& layer, PixelImage& image) {
    const json& c = layer["checker"];
    // These colours stand unless "checker" is a list of exactly two texts, so a value such as true
    // is enough to ask for the default board. The board ignores "rect" and covers the whole image,
    // hiding earlier layers where its colours are opaque.
    Color a{255, 0, 255, 255}, b{0, 0, 0, 255};
    if (c.is_array() && c.size() == 2 && c[0].is_string() && c[1].is_string()) {
      if (!ParseColor(c[0].get<std::string>(), &a) || !ParseColor(c[1].get<std::string>(), &b)) {
        return Fail("bad checker colours");
      }
    }
    PaintChecker(image, a, b, static_cast<int>(Num(layer, "cell", 8) * scale_));
    return true;
  }

  PixelImage Paint() {
    float w, h;
    // Also sets the scale that the layer methods use. A failure here or in any layer returns an
    // empty image, not a half-painted one.
    if (!RecipeSize(recipe_, &w, &h, &scale_, error_)) return {};
    width_ = std::round(w * scale_);
    height_ = std::round(h * scale_);
    PixelImage image = MakeImage(static_cast<int>(width_), static_cast<int>(height_));
    const json& layers = recipe_.contains("layers") ? recipe_["layers"] : json::array();
    if (!layers.is_array()) {
      Fail("'layers' must be a list");
      return {};
    }
    for (const auto& layer : layers) {
      if (!layer.is_object()) {
        Fail("a layer must be an object");
        return {};
      }
      // The first key found decides: a layer with both "shape" and "text" is painted as a shape
      // and its text is ignored.
      bool ok = layer.contains("shape")   ? Shape(layer, image)
                : layer.contains("text")  ? Text(layer, image, false)
                : layer.contains("glyph") ? Text(layer, image, true)
                : layer.contains("emoji") ? Emoji(layer, image)
                : layer.contains("checker")
                    ? Checker(layer, image)
                    : Fail("a layer has no shape, text, glyph, emoji or checker");
      if (!ok) return {};
    }
    BleedEdges(image);
    return image;
  }

 private:
  // A reference, not a copy: the recipe must outlive the painter.
  const json& recipe_;
  TextEngine* text_;
  std::string* error_;
  std::string name_;
  // Pixels per recipe unit, then the canvas size in whole pixels.
  float scale_ = 1, width_ = 0, height_ = 0;
};

// The first whole number in a text ("1001_2" → 1001), or none.
std::optional<long> FirstNumber(const std::string& s) {
  // Starts at a digit, so a minus sign before it is not read and the result is not negative: "-5"
  // gives 5.
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') return std::strtol(s.c_str() + i, nullptr, 10);
  }
  return std::nullopt;
}

// Declared ahead because Pick and Substitute call each other.
json Substitute(const json& value, const json& recipe);

// {"pick": "$1", "from": [...], "div": 1, "base": 1}: the entry at ((n / div) − base) modulo
// the list's length, n being the first number in the picked text ("digits": "all" joins every
// digit of it instead); texts without a number pick by a hash of the text. Lets one pattern
// give every species its own look.
json Pick(const json& spec, const json& recipe) {
  // The picked text may itself be a reference. One that leads nowhere becomes null, which is
  // dumped as "null" and goes through the hash below. The chosen entry is returned as it stands,
  // so a "$" text inside the list is not looked up.
  json key = Substitute(spec["pick"], recipe);
  const json& from = spec["from"];
  if (!from.is_array() || from.empty()) return json();
  std::string text = key.is_string() ? key.get<std::string>() : key.dump();
  if (spec.value("digits", std::string()) == "all") {  // "1001_2" → 10012
    std::string digits;
    // Fifteen digits at most, so that the joined number fits a 64-bit long.
    for (char c : text) {
      if (c >= '0' && c <= '9' && digits.size() < 15) digits += c;
    }
    if (!digits.empty()) text = digits;
  }
  long index;
  if (auto n = FirstNumber(text)) {
    // A divisor below 1 is raised to 1, which rules out dividing by zero. With div 10 and base
    // 100, 1023 gives 102 − 100 = 2, the third entry.
    long div = std::max(1L, spec.value("div", 1L));
    index = *n / div - spec.value("base", 1L);
  } else {
    // An FNV-1a hash, written out so that a text picks the same entry on every run, which
    // std::hash does not promise.
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    index = static_cast<long>(h % 100000);
  }
  long size = static_cast<long>(from.size());
  // The remainder is taken twice because it can be negative: number 0 with base 1 gives −1, which
  // in a list of four becomes 3, the last entry.
  return from[static_cast<size_t>(((index % size) + size) % size)];
}

json Substitute(const json& value, const json& recipe) {
  if (value.is_object() && value.contains("pick")) return Pick(value, recipe);
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    // Only a text that is a reference as a whole is replaced, by a value of whatever type the
    // field holds; "Lv $1" and a lone "$" stay as they are. The value found is not searched for
    // further references.
    if (s.size() > 1 && s[0] == '$') {
      auto it = recipe.find(s.substr(1));
      return it == recipe.end() ? json() : *it;
    }
    return value;
  }
  if (value.is_array()) {
    json out = json::array();
    // A reference to nothing stays in a list as null, so the other entries keep their positions.
    for (const auto& v : value) out.push_back(Substitute(v, recipe));
    return out;
  }
  if (value.is_object()) {
    json out = json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      json v = Substitute(it.value(), recipe);
      // In an object such a key is left out instead, so the painter sees it as absent and uses its
      // default.
      if (!v.is_null()) out[it.key()] = std::move(v);
    }
    return out;
  }
  return value;
}

}  // namespace

// Gives width and height in recipe units, before scaling; the caller multiplies. `error` may be
// null. The outputs may have been written even when the result is false.
bool RecipeSize(const json& recipe, float* width, float* height, float* scale, std::string* error) {
  auto it = recipe.find("size");
  if (it == recipe.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number()) {
    if (error) *error = "'size' must be [width, height]";
    return false;
  }
  *width = (*it)[0].get<float>();
  *height = (*it)[1].get<float>();
  *scale = recipe.value("scale", 1.0f);
  if (*width <= 0 || *height <= 0 || *scale <= 0 || *width * *scale > kMaxSide ||
      *height * *scale > kMaxSide) {
    if (error) *error = "'size' is out of range";
    return false;
  }
  return true;
}

json ResolveRecipe(const json& recipe, const std::string& spriteName) {
  json withName = recipe;
  if (!withName.contains("name")) withName["name"] = spriteName;
  // Picks are replaced in place, in the sorted key order of nlohmann's default json. A pick can
  // therefore build on a plain field or on a pick under an earlier key. Other top-level texts are
  // not substituted; only layers are.
  for (auto it = withName.begin(); it != withName.end(); ++it) {
    if (it.key() != "layers" && it.value().is_object() && it.value().contains("pick")) {
      it.value() = Pick(it.value(), withName);
    }
  }
  json out = withName;
  if (withName.contains("layers") && withName["layers"].is_array()) {
    // A layer whose picture ("$glyph", "$emoji", "$text", …) refers to nothing is left out, so
    // one style serves sprites with and without a glyph or label.
    json layers = json::array();
    for (const auto& layer : withName["layers"]) {
      json resolved = Substitute(layer, withName);
      bool hadKind = false, hasKind = false;
      for (const char* kind : {"shape", "text", "glyph", "emoji", "checker"}) {
        hadKind = hadKind || (layer.is_object() && layer.contains(kind));
        hasKind = hasKind || (resolved.is_object() && resolved.contains(kind));
      }
      // A layer that had no picture key to begin with is kept, so that painting reports it as a
      // mistake.
      if (hadKind && !hasKind) continue;
      layers.push_back(std::move(resolved));
    }
    out["layers"] = std::move(layers);
  }
  return out;
}

PixelImage PaintRecipe(const json& recipe, TextEngine* text, std::string* error) {
  // The painter needs a real error text even if the caller wants none, since it tells a bad colour
  // from an absent one by it. It is cleared first because leftover words would look like a
  // failure.
  std::string local;
  std::string* err = error ? error : &local;
  err->clear();
  return Painter(recipe, text, err).Paint();
}

Color ColorFromName(const std::string& name, float saturation, float lightness) {
  // The hash chooses a hue from 0 to 359 and nothing else, so a name keeps its hue at any
  // saturation and lightness. Different names can share one.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return Hsl(static_cast<float>(h % 360), saturation, lightness);
}
