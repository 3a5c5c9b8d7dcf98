#pragma once

#include <string>

#include "engine/render/Renderer.h"

enum class TextAlign { Left, Center, Right };

// How a text is drawn. `wrapWidth` > 0 wraps lines at that width in design pixels (CJK may
// break between any two characters, Latin words at spaces); 0 keeps one line per '\n'.
struct TextStyle {
  int fontSize = 28;
  Color color{255, 255, 255, 255};
  TextAlign align = TextAlign::Left;
  int wrapWidth = 0;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool bold = false;
  bool richText = true;  // read <color=…>, <b>, <size=…> tags
  Color outlineColor{0, 0, 0, 0};
  int outlineWidth = 0;  // > 0 draws an outline around the glyphs

  bool operator==(const TextStyle& o) const;
};

// "#rrggbb", "#rrggbbaa", "#rgb" or a few names ("red", "white", …) → the colour.
bool ParseColor(const std::string& text, Color* out);
