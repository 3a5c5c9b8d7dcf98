/*
 * Splits marked-up text into spans of one colour, weight and size. ParseRichText scans byte by
 * byte, asks ReadTag about each '<', and keeps one stack per style whose top is the current value.
 * Text that is not a known tag stays in the output as written.
 */
#include "engine/text/RichText.h"

#include <cstdlib>

#include "engine/text/TextStyle.h"

namespace {

enum class TagKind { None, ColorOpen, ColorClose, BoldOpen, BoldClose, SizeOpen, SizeClose };

struct Tag {
  TagKind kind = TagKind::None;
  size_t length = 0;
  Color color;
  int size = 0;
};

// Reads a known tag starting at text[pos] == '<'; kind None when it is not one.
Tag ReadTag(const std::string& text, size_t pos) {
  Tag tag;
  // The first '>' ends the tag. In "<5 <b>" the body read at the first '<' is "5 <b", which is no
  // tag, so one character is copied and the scan still finds "<b>" later.
  size_t end = text.find('>', pos);
  if (end == std::string::npos) return tag;
  std::string body = text.substr(pos + 1, end - pos - 1);
  tag.length = end - pos + 1;
  auto value = [&](const std::string& prefix, std::string* v) {
    if (body.compare(0, prefix.size(), prefix) != 0) return false;
    *v = body.substr(prefix.size());
    if (v->size() >= 2 && (v->front() == '"' || v->front() == '\'') && v->back() == v->front()) {
      *v = v->substr(1, v->size() - 2);
    }
    return true;
  };
  std::string v;
  if (body == "/color") {
    tag.kind = TagKind::ColorClose;
  } else if (body == "b") {
    tag.kind = TagKind::BoldOpen;
  } else if (body == "/b") {
    tag.kind = TagKind::BoldClose;
  } else if (body == "/size") {
    tag.kind = TagKind::SizeClose;
  } else if (value("color=", &v)) {
    if (ParseColor(v, &tag.color)) tag.kind = TagKind::ColorOpen;
  } else if (value("size=", &v)) {
    char* stop = nullptr;
    long n = std::strtol(v.c_str(), &stop, 10);
    // The whole value must be a number from 1 to 512: "24px" fails because `stop` rests on the
    // 'p', and a number too big for long fails the upper limit.
    if (!v.empty() && stop && *stop == '\0' && n > 0 && n <= 512) {
      tag.kind = TagKind::SizeOpen;
      tag.size = static_cast<int>(n);
    }
  }
  return tag;
}

}  // namespace

std::vector<TextSpan> ParseRichText(const std::string& text, Color base, bool baseBold) {
  std::vector<TextSpan> spans;
  // Separate stacks let tags of different kinds overlap without being nested properly. The bottom
  // entries are the base style and are not popped, so back() is valid; size 0 there means that no
  // size tag applies.
  std::vector<Color> colors{base};
  std::vector<bool> bolds{baseBold};
  std::vector<int> sizes{0};
  std::string current;
  // Reads the tops of the stacks, so it must run before a tag changes them. A span with the same
  // style as the last one is joined to it: "a<b></b>c" gives the single span "ac".
  auto flush = [&] {
    if (current.empty()) return;
    if (!spans.empty()) {
      TextSpan& last = spans.back();
      const Color& c = colors.back();
      if (last.color.r == c.r && last.color.g == c.g && last.color.b == c.b &&
          last.color.a == c.a && last.bold == bolds.back() && last.size == sizes.back()) {
        last.text += current;
        current.clear();
        return;
      }
    }
    spans.push_back(TextSpan{current, colors.back(), bolds.back(), sizes.back()});
    current.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      Tag tag = ReadTag(text, i);
      bool used = true;
      switch (tag.kind) {
        case TagKind::ColorOpen:
          flush();
          colors.push_back(tag.color);
          break;
        case TagKind::BoldOpen:
          flush();
          bolds.push_back(true);
          break;
        case TagKind::SizeOpen:
          flush();
          sizes.push_back(tag.size);
          break;
        case TagKind::ColorClose:
          if (colors.size() > 1) {
            flush();
            colors.pop_back();
          } else {
            // A closing tag with nothing open is kept as plain text.
            used = false;
          }
          break;
        case TagKind::BoldClose:
          if (bolds.size() > 1) {
            flush();
            bolds.pop_back();
          } else {
            used = false;
          }
          break;
        case TagKind::SizeClose:
          if (sizes.size() > 1) {
            flush();
            sizes.pop_back();
          } else {
            used = false;
          }
          break;
        case TagKind::None:
          used = false;
          break;
      }
      if (used) {
        i += tag.length;
        continue;
      }
    }
    current += text[i];
    ++i;
  }
  flush();
  return spans;
}

std::string StripRichText(const std::string& text) {
  std::string out;
  // The colour and weight passed in do not matter, as just the text of the spans is kept.
  for (const auto& span : ParseRichText(text, Color{}, false)) out += span.text;
  return out;
}
