#pragma once

#include <memory>
#include <string>

#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A label: the text (with <color=#rrggbb>…</color> and the other tags of the text engine
// when richText is on), laid out inside its node's rectangle. With wrap on, lines break at
// the rectangle's width; clipOverflow cuts what does not fit. Glyphs come from the text
// engine (TextEngine::Instance()); without one the text is measured roughly and not drawn.
// Texts take no pointer hits unless raycastTarget is set.
class Text : public Graphic {
 public:
  Text();

  int fontSize = 28;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool wrap = true;
  bool clipOverflow = false;
  bool bold = false;
  float lineSpacing = 1.0f;
  Color outlineColor{0, 0, 0, 0};
  int outlineWidth = 0;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  // The text as a reader sees it (tags removed).
  std::string PlainText() const;

  // Size the text needs: wrapped at the rectangle's width when wrap is on.
  Vector2 PreferredSize() const;
  // Size it needs with lines breaking at `width` (0: no wrapping).
  Vector2 MeasureAt(float width) const;
  TextStyle Style(float wrapWidth) const;

  void Draw(DrawContext& context) override;

 private:
  std::string text_;
  // Last drawn text, kept until the text or its style changes.
  std::shared_ptr<const Sprite> rendered_;
  std::string renderedText_;
  TextStyle renderedStyle_;
  bool hasRendered_ = false;
};
