#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// An atlas manifest (assets/atlas/<name>.json): how each sprite of an atlas is made.
//
//   {
//     "atlas": "ui",
//     "sheets": { "main": "ui.png" },            // optional PNG sheets (paths next to the
//                                                // manifest, i.e. under atlas/)
//     "styles": { "btn": { "size": [200, 80], "layers": [ … ] } },   // shared recipes
//     "sprites": {
//       "gold":   { "style": "coin", "glyph": "金" },                  // a recipe
//       "cw_1_1": { "sheet": "main", "rect": [0, 0, 128, 128] },      // a sheet region
//       "btn_ok": { "style": "btn", "text": "确定" }
//     },
//     "patterns": [ { "match": "head/*", "style": "part" } ]         // names made on demand
//   }
//
// A recipe has a "size" [w, h] (design pixels; the native size of the sprite), optional
// "scale" (pixels drawn per design pixel, default 1), optional "border" [l, b, r, t] (nine-slice
// edges in design pixels) and "layers" drawn bottom to top. A
// sprite entry is its style's recipe with the entry's own keys laid over it; the keys
// "text", "glyph", "emoji", "fill", "fill2", "outline", "hue" replace the matching fields of
// the layers that leave them as "$text", "$glyph", "$emoji", "$fill", "$fill2", "$outline".
// Layer kinds:
//   {"shape": "rect"|"roundrect"|"circle"|"ellipse"|"ring"|"triangle"|"star"|"diamond",
//    "rect": [x, y, w, h] (default the whole picture), "radius": r, "fill": "#rrggbb[aa]",
//    "fill2": colour (vertical gradient to it), "gradient": "vertical"|"horizontal"|"radial",
//    "outline": colour, "outlineWidth": px, "rotate": degrees (triangle)}
//   {"text": "确定", "size": px, "color": colour, "outline": colour, "outlineWidth": px,
//    "rect": [x, y, w, h], "bold": true}               CJK/Latin via the text engine
//   {"glyph": "狗", "size": px, "color": colour, …}     one large CJK glyph (same as text)
//   {"emoji": "🐶", "size": px, "rect": …}              a colour emoji scaled to `size`
//    "flip"/"flipY": true (mirrored), "rotate": degrees clockwise, "tint": colour with
//    "tintAmount" 0–1 and "tintGain" (recoloured, shading kept)
//   {"checker": [colour, colour], "cell": px}
// Any value may be {"pick": "$1", "from": [...]} to choose from a list by the number in a
// matched part (see ArtRecipe.h). A PNG at atlas/<atlas>/<sprite>.png (or a sheet region) always
// wins over a recipe, so an art pack replaces any picture without code changes.
struct AtlasManifest {
  struct SpriteEntry {
    nlohmann::json recipe;  // merged style + entry (recipes); empty for sheet regions
    std::string sheet;      // sheet key for regions
    int x = 0, y = 0, w = 0, h = 0;
    float nativeWidth = 0, nativeHeight = 0;  // 0 = the region's size
    float border[4] = {0, 0, 0, 0};           // "border": [l, b, r, t] nine-slice edges
  };
  struct Pattern {
    std::string match;  // "head/*", "cw_*_*": each '*' matches one or more characters
    nlohmann::json recipe;
  };

  std::string atlas;
  std::map<std::string, std::string> sheets;  // key → path relative to the source root
  std::map<std::string, SpriteEntry> sprites;
  std::vector<Pattern> patterns;

  // Parses a manifest; none with `error` set (naming `where` and the sprite) when malformed.
  static std::optional<AtlasManifest> Parse(const std::string& text, const std::string& where,
                                            std::string* error);
  // The recipe for a name the first matching pattern covers, with "$1", "$2", … set to what
  // each '*' matched (shortest first), or none.
  std::optional<nlohmann::json> PatternRecipe(const std::string& name) const;
};
