/*
 * Lays out and draws a label through the text engine, keeping the rendered sprite between frames.
 * Style gathers the settings that measuring and drawing share, so both wrap and space lines alike.
 * Draw renders again only if the text or that style differs from the cached pair, then aligns the
 * sprite in the node's rectangle. Without an engine, sizes come from a rough estimate.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/text/RichText.h"
#include "engine/text/TextEngine.h"
#include "engine/text/Utf8.h"
#include "engine/ui/ContentSizeFitter.h"

Text::Text() {
  raycastTarget = false;
  color = {50, 50, 50, 255};
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (GetNode())
    if (auto* fitter = GetNode()->GetComponent<ContentSizeFitter>()) fitter->Refresh();
}

std::string Text::PlainText() const { return richText ? StripRichText(text_) : text_; }

TextStyle Text::Style(float wrapWidth) const {
  TextStyle s;
  s.fontSize = fontSize;
  // Opacity stays out of the style, so fading a label does not force a new render.
  s.color = {color.r, color.g, color.b, 255};  // opacity is applied as a tint when drawn
  // TextAnchor runs row by row, three to a row: MiddleRight is 5, so column 5 % 3 = 2 and row 5 /
  // 3 = 1. Reordering the enum breaks this.
  int column = static_cast<int>(alignment) % 3;
  s.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  s.wrapWidth = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;
  s.lineSpacing = lineSpacing;
  s.bold = bold;
  s.richText = richText;
  s.outlineColor = outlineColor;
  s.outlineWidth = outlineWidth;
  return s;
}

namespace {
// Without a text engine: CJK and emoji one em wide, the rest half an em.
Vector2 RoughMeasure(const std::string& text, int fontSize, float wrapWidth, float lineSpacing) {
  float lineHeight = fontSize * 1.2f * lineSpacing;
  float widest = 0, x = 0;
  int lines = text.empty() ? 0 : 1;
  for (uint32_t cp : DecodeUtf8(text)) {
    if (cp == '\n') {
      widest = std::max(widest, x);
      x = 0;
      ++lines;
      continue;
    }
    float w = cp < 0x2E80 ? fontSize * 0.5f : static_cast<float>(fontSize);
    // The x > 0 test keeps a glyph wider than the limit on its own line without an empty one
    // before it. At size 20 and width 25, "abc" breaks before the c: widest 20, two lines.
    if (wrapWidth > 0 && x + w > wrapWidth && x > 0) {
      widest = std::max(widest, x);
      x = 0;
      ++lines;
    }
    x += w;
  }
  widest = std::max(widest, x);
  return {widest, lines * lineHeight};
}
}  // namespace

Vector2 Text::MeasureAt(float width) const {
  if (TextEngine* engine = TextEngine::Instance()) {
    TextMetrics m = engine->Measure(text_, Style(width));
    return {static_cast<float>(m.width), static_cast<float>(m.height)};
  }
  // The estimate knows no tags, so it gets the plain text, while the engine gets the raw text and
  // the richText flag.
  return RoughMeasure(PlainText(), fontSize, width, lineSpacing);
}

Vector2 Text::PreferredSize() const {
  float width = wrap && GetNode() ? GetNode()->Size().x : 0;
  return MeasureAt(width);
}

void Text::Draw(DrawContext& context) {
  if (text_.empty()) return;
  TextEngine* engine = TextEngine::Instance();
  if (!engine) return;
  Node* n = GetNode();
  RectF rect = n->LocalRect();
  if (!context.IsVisible(rect) && !clipOverflow) {
    // The text may still spill into view; only skip when far away.
    RectF wide{rect.x - rect.width, rect.y - rect.height, rect.width * 3, rect.height * 3};
    if (!context.IsVisible(wide)) return;
  }
  TextStyle style = Style(wrap ? rect.width : 0);
  // hasRendered_ is set even when the engine returns null, so a failed render is not repeated
  // until the text or style changes.
  if (!hasRendered_ || renderedText_ != text_ || !(renderedStyle_ == style)) {
    rendered_ = engine->Render(text_, style);
    renderedText_ = text_;
    renderedStyle_ = style;
    hasRendered_ = true;
  }
  if (!rendered_ || rendered_->width <= 0) return;
  float w = rendered_->width, h = rendered_->height;
  int column = static_cast<int>(alignment) % 3;
  int row = static_cast<int>(alignment) / 3;
  float x = column == 0 ? rect.x : column == 1 ? rect.Center().x - w / 2 : rect.XMax() - w;
  float y = row == 0 ? rect.YMax() - h : row == 1 ? rect.Center().y - h / 2 : rect.y;
  RectF place{x, y, w, h};
  Color tint{255, 255, 255, color.a};
  if (clipOverflow) {
    RectF visible = RectF::Intersect(place, rect);
    if (visible.width <= 0 || visible.height <= 0) return;
    // The v coordinate counts down from the sprite's top. A 200 wide text centred in a 100 wide
    // rectangle starts 50 to its left, so u starts at 0.25 and spans 0.5.
    RectF uv{(visible.x - place.x) / w, (place.YMax() - visible.YMax()) / h, visible.width / w,
             visible.height / h};
    context.DrawSprite(rendered_.get(), visible, tint, uv);
    return;
  }
  context.DrawSprite(rendered_.get(), place, tint);
}
