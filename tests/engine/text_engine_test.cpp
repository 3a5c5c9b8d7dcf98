/*
 * Tests text layout and drawing through measured sizes and pixel colours instead of stored
 * reference pictures. Fixture tests build a new engine for themselves, so kept words, cached
 * sprites and cache limits do not carry over from one test to the next. Layout checks read the
 * lines and widths from Measure; drawing checks take the picture from RenderImage and let Find
 * locate ink of a given colour. The rich-text and colour tests at the end call the parsers
 * directly and need no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/PixelImageOps.h"
#include "engine/text/RichText.h"
#include "engine/text/TextEngine.h"

namespace {

// Starts inside out, so the first matching pixel replaces both limits. Without a match count stays
// 0 and minX stays far above maxX, so tests check count before they trust the limits.
struct Box {
  int minX = 1 << 30, maxX = -1, count = 0;
};

// Columns holding pixels that match `pred` (alpha > 128).
template <typename Pred>
Box Find(const PixelImage& image, Pred pred, int y0 = 0, int y1 = -1) {
  Box box;
  // A negative y1 means down to the bottom; row y1 itself is not searched.
  if (y1 < 0) y1 = image.height;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Rows are packed, four bytes to a pixel: in a picture 100 wide, pixel (3, 2) starts at byte
      // (2 * 100 + 3) * 4 = 812. The cast comes before the multiplication so that the offset is
      // computed in size_t.
      const uint8_t* p = image.rgba.get() + (static_cast<size_t>(y) * image.width + x) * 4;
      if (p[3] > 128 && pred(p[0], p[1], p[2])) {
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        ++box.count;
      }
    }
  }
  return box;
}

class TextEngineTest : public ::testing::Test {
 protected:
  // Pixels are drawn whatever the backend; the headless one only skips Render's texture.
  HeadlessRenderer renderer;
  // Declared after the renderer it is built on: members are constructed in this order and
  // destroyed in reverse.
  TextEngine text{renderer};
};

TEST_F(TextEngineTest, FontsAreAvailable) {
  EXPECT_TRUE(text.HasTextFont());
  EXPECT_TRUE(text.HasEmojiFont());
}

TEST_F(TextEngineTest, ColourTagDrawsTwoColoursInOrder) {
  TextStyle style;
  style.fontSize = 32;
  PixelImage image =
      text.RenderImage("<color=#ff0000>红红</color><color=#00ff00>绿绿</color>", style);
  ASSERT_GT(image.width, 0);
  Box red = Find(image, [](int r, int g, int b) { return r > 200 && g < 80 && b < 80; });
  Box green = Find(image, [](int r, int g, int b) { return g > 200 && r < 80 && b < 80; });
  // These must stop the test: an empty red box has maxX -1 and would pass the order check below.
  ASSERT_GT(red.count, 20);
  ASSERT_GT(green.count, 20);
  EXPECT_LT(red.maxX, green.minX);
}

TEST_F(TextEngineTest, WrapsAtTheWidth) {
  struct Case {
    std::string text;
    int wrap;
    std::vector<std::string> lines;  // empty: only check the widths
  };
  const std::vector<Case> cases = {
      {"宠物小窝宠物小窝宠物小窝", 100, {}},                   // CJK breaks anywhere
      {"hello world again", 90, {"hello", "world", "again"}},  // Latin at spaces
      {"第一行\n第二行", 0, {"第一行", "第二行"}},             // hard breaks without a width
      {"金币不足。金币不足。", 84, {}},                        // "。" never starts a line
  };
  for (const auto& c : cases) {
    TextStyle style;
    style.fontSize = 24;
    style.wrapWidth = c.wrap;
    TextMetrics m = text.Measure(c.text, style);
    SCOPED_TRACE(c.text);
    if (!c.lines.empty()) {
      EXPECT_EQ(m.lines, c.lines);
    }
    if (c.wrap > 0) {
      EXPECT_GE(m.lineCount, 2);
      EXPECT_LE(m.width, c.wrap);
      for (const auto& line : m.lines) {
        // Measured again without wrapping, a line shows its natural width, so an overlong line
        // cannot hide behind the wrapped total.
        TextStyle one = style;
        one.wrapWidth = 0;
        EXPECT_LE(text.Measure(line, one).width, c.wrap) << line;
        // Searching backwards from position 0 can only match at the start, so 0 means the line
        // begins with "。" and anything else gives npos.
        EXPECT_NE(line.rfind("。", 0), 0u) << "line starts with closing punctuation: " << line;
      }
    }
  }
}

// Chinese wraps between words (ICU's dictionary and the words the game teaches it), never
// before closing punctuation, and a number keeps to its unit. Widths are whole glyphs of 24.
TEST_F(TextEngineTest, ChineseWrapsBetweenWords) {
  // Must come before the measuring, since kept words change where lines may break. In the first
  // case seven glyphs would fit "要建造一个普通" and split 普通窝; as a kept word it moves down whole,
  // leaving five glyphs on the first line.
  text.KeepWords({"普通窝", "旅行券"});
  struct Case {
    std::string text;
    int glyphs;  // the wrap width, in glyphs
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"要建造一个普通窝？", 7, {"要建造一个", "普通窝？"}},  // a game word stays whole
      {"获得10旅行券", 5, {"获得", "10旅行券"}},              // a number keeps its unit
      {"获得20钻石奖励", 5, {"获得", "20钻石", "奖励"}},      // and 钻石 stays whole
      {"小乌龟翻倒了，四脚朝天爬不起来，帮帮它！",
       17,
       {"小乌龟翻倒了，四脚朝天爬不起来，", "帮帮它！"}},  // after "，"
      {"收益：14.4万金币", 6, {"收益：", "14.4万金币"}},   // 万 stays with its number and unit
      {"金币不足。金币不足。", 4, {"金币", "不足。", "金币", "不足。"}},  // 。 never starts a line
  };
  for (const auto& c : cases) {
    TextStyle style;
    style.fontSize = 24;
    style.wrapWidth = 24 * c.glyphs;
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text.Measure(c.text, style).lines, c.lines);
  }
}

TEST_F(TextEngineTest, UnwrappedHeightGrowsWithLines) {
  TextStyle style;
  style.fontSize = 20;
  TextMetrics one = text.Measure("一", style);
  TextMetrics two = text.Measure("一\n二", style);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_EQ(two.lineCount, 2);
  // One pixel of slack leaves room for rounding in the line height.
  EXPECT_GE(two.height, one.height * 2 - 1);
  EXPECT_EQ(text.Measure("", style).width, 0);
}

TEST_F(TextEngineTest, CjkAndEmojiGlyphsHavePixels) {
  TextStyle style;
  style.fontSize = 40;
  PixelImage cjk = text.RenderImage("狗", style);
  EXPECT_TRUE(HasVisiblePixels(cjk, 128));
  // The emoji comes from the colour font: visible and not just the text colour (white).
  PixelImage emoji = text.RenderImage("🐶", style);
  ASSERT_TRUE(HasVisiblePixels(emoji, 128));
  Box coloured = Find(emoji, [](int r, int g, int b) {
    // The spread between the strongest and weakest channel is 0 for white or grey, while (255,
    // 200, 60) gives 195.
    return std::max({r, g, b}) - std::min({r, g, b}) > 40;
  });
  EXPECT_GT(coloured.count, 10);
  EXPECT_GE(emoji.height, 40);
  PixelImage scaled = text.RenderEmoji("🐱", 64);
  EXPECT_EQ(scaled.height, 64);
  EXPECT_TRUE(HasVisiblePixels(scaled, 128));
  EXPECT_FALSE(HasVisiblePixels(text.RenderEmoji("a", 64)));
}

// Emoji let go after painting art come back the same when asked for again.
TEST_F(TextEngineTest, ForgottenEmojiAreDrawnTheSameAgain) {
  // Missing pixels count as different, and the sizes are compared before memcmp so that one byte
  // count holds for both buffers.
  auto same = [](const PixelImage& a, const PixelImage& b) {
    return a.rgba && b.rgba && a.width == b.width && a.height == b.height &&
           std::memcmp(a.rgba.get(), b.rgba.get(), static_cast<size_t>(a.width) * a.height * 4) ==
               0;
  };
  TextStyle style;
  style.fontSize = 36;
  const PixelImage line = text.RenderImage("金🐶币", style);
  const PixelImage alone = text.RenderEmoji("🐱", 48);
  text.ForgetEmojiImages();
  EXPECT_TRUE(same(text.RenderImage("金🐶币", style), line));
  EXPECT_TRUE(same(text.RenderEmoji("🐱", 48), alone));
}

TEST_F(TextEngineTest, MixedLineFallsBackPerCodePoint) {
  TextStyle style;
  style.fontSize = 30;
  int cjk = text.Measure("金", style).width;
  int both = text.Measure("金🪙金", style).width;
  // A coin that took no room would give exactly twice the width of 金. With 金 at 30, the line must
  // be wider than 70.
  EXPECT_GT(both, cjk * 2 + 10);
}

TEST_F(TextEngineTest, RightAlignmentMovesTheShortLine) {
  TextStyle style;
  style.fontSize = 24;
  style.color = {255, 255, 255, 255};
  // Finds the left edge of the second line only, by searching from just below the middle. With
  // glyphs 24 wide the lines are 120 and 24, so 六 starts near 0, 48 or 96 depending on the
  // alignment.
  auto firstInk = [&](TextAlign align) {
    style.align = align;
    PixelImage image = text.RenderImage("一二三四五\n六", style);
    return Find(
               image, [](int, int, int) { return true; }, image.height / 2 + 4)
        .minX;
  };
  int left = firstInk(TextAlign::Left);
  int centre = firstInk(TextAlign::Center);
  int right = firstInk(TextAlign::Right);
  EXPECT_LT(left, centre);
  EXPECT_LT(centre, right);
}

TEST_F(TextEngineTest, OutlineGrowsTheText) {
  TextStyle plain;
  plain.fontSize = 24;
  TextStyle outlined = plain;
  outlined.outlineWidth = 2;
  outlined.outlineColor = {0, 0, 0, 255};
  // The outline widens the whole text once at either side, 2 + 2 = 4, not once per glyph.
  EXPECT_EQ(text.Measure("确定", outlined).width, text.Measure("确定", plain).width + 4);
  PixelImage image = text.RenderImage("确定", outlined);
  Box dark = Find(image, [](int r, int g, int b) { return r < 40 && g < 40 && b < 40; });
  EXPECT_GT(dark.count, 20);
}

TEST_F(TextEngineTest, RenderOnHeadlessGivesSizedSpritesFromTheCache) {
  TextStyle style;
  style.fontSize = 28;
  auto a = text.Render("金币不足", style);
  auto b = text.Render("金币不足", style);
  // The same address, not merely an equal picture: the second call drew nothing new.
  EXPECT_EQ(a.get(), b.get());
  ASSERT_TRUE(a->texture);
  EXPECT_EQ(a->texture->Width(), text.Measure("金币不足", style).width);
  EXPECT_FLOAT_EQ(a->width, static_cast<float>(a->texture->Width()));
  // Empty text still returns a sprite to look into, but one without a texture.
  EXPECT_FALSE(text.Render("", style)->texture);

  // Ten different texts against a limit of three force older entries out.
  text.SetCacheLimit(3);
  for (int i = 0; i < 10; ++i) text.Render(std::to_string(i), style);
  EXPECT_LE(text.CacheSize(), 3u);
}

TEST(RichText, Spans) {
  const Color white{255, 255, 255, 255};
  struct Case {
    std::string in;
    std::vector<std::string> texts;
    std::string stripped;
  };
  // Malformed colours, unknown tags and a closing tag with no opening one stay in the text as
  // written. Stripping gives the same characters as joining the spans.
  const std::vector<Case> cases = {
      {"+120<color=#9ae292>(+30)</color>/分", {"+120", "(+30)", "/分"}, "+120(+30)/分"},
      {"a<color=#ff0000>b<color=#00ff00>c</color>d</color>e", {"a", "b", "c", "d", "e"}, "abcde"},
      {"1 < 2 and <i>x</i>", {"1 < 2 and <i>x</i>"}, "1 < 2 and <i>x</i>"},
      {"stray</color>end", {"stray</color>end"}, "stray</color>end"},
      {"<color=#zzzzzz>bad</color>", {"<color=#zzzzzz>bad</color>"}, "<color=#zzzzzz>bad</color>"},
      {"<b>粗</b><size=40>大</size>", {"粗", "大"}, "粗大"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    auto spans = ParseRichText(c.in, white, false);
    std::vector<std::string> texts;
    for (const auto& s : spans) texts.push_back(s.text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(StripRichText(c.in), c.stripped);
  }
  // A closing tag returns to the enclosing colour: d is red again after the green c, and e is back
  // to white, whose green of 255 tells it from red.
  auto nested = ParseRichText("a<color=#ff0000>b<color=#00ff00>c</color>d</color>e", white, false);
  EXPECT_EQ(nested[1].color.g, 0);
  EXPECT_EQ(nested[2].color.g, 255);
  EXPECT_EQ(nested[3].color.r, 255);
  EXPECT_EQ(nested[3].color.g, 0);
  EXPECT_EQ(nested[4].color.g, 255);
  auto sized = ParseRichText("<b>粗</b><size=40>大</size>", white, false);
  EXPECT_TRUE(sized[0].bold);
  EXPECT_EQ(sized[1].size, 40);
}

TEST(TextColours, Parse) {
  Color c;
  EXPECT_TRUE(ParseColor("#9fe192", &c));
  EXPECT_EQ(c.r, 0x9f);
  EXPECT_EQ(c.g, 0xe1);
  EXPECT_EQ(c.b, 0x92);
  // Eight digits carry alpha in the last pair; names are accepted too, but five digits or an empty
  // string are refused.
  EXPECT_TRUE(ParseColor("#ff000080", &c));
  EXPECT_EQ(c.a, 0x80);
  EXPECT_TRUE(ParseColor("red", &c));
  EXPECT_FALSE(ParseColor("#12345", &c));
  EXPECT_FALSE(ParseColor("", &c));
}

}  // namespace
