#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

// A stretch of text with one look. Tags: <color=#rrggbb[aa]>…</color>, <b>…</b>,
// <size=N>…</size>; they nest. Anything that is not a well-formed known tag stays literal.
struct TextSpan {
  std::string text;  // UTF-8
  Color color;
  bool bold = false;
  int size = 0;  // 0 = the style's size
};

std::vector<TextSpan> ParseRichText(const std::string& text, Color base, bool baseBold);
// The text with the tags removed (what a reader of the label sees).
std::string StripRichText(const std::string& text);
