#pragma once

#include <cstdint>
#include <string>

// Big-number texts, quality colours, platform type texts and the screen's shape.
class GameTool {
 public:
  static constexpr const char* PC = "PC";
  static constexpr const char* Taptap = "Taptap";
  static constexpr const char* WXMini = "WXMini";
  static constexpr const char* Douyin = "Douyin";

  static constexpr int width = 750;  // design size
  static constexpr int height = 1334;
  static constexpr int top = 88;  // top inset on long screens
  static float viewScale;         // 750 / screen width, set at start-up

  // Records the screen size in pixels and sets viewScale; run at start-up.
  static void setScreenSize(int screenWidth, int screenHeight);
  static int screenWidth();
  static int screenHeight();

  // "1.23亿", "1.2万", "1.5千", "999": two decimals, truncated.
  static std::string getBigStrCHN(int64_t val);
  // "1.23K", "25M", … "BB".
  static std::string getBigStrEN(int64_t val);
  // "K_5" -> 5000; an unknown unit gives the number itself; "0" or "" -> 0.
  static int64_t parseBigStr(const std::string& str);
  // Colour text of quality 0-4.
  static std::string GetQuColor(int index);

  static bool isLongSceen();
  static bool isEidtor() { return false; }
  // Rewarded ads are skipped and their rewards granted at once.
  static bool isTiaoGK();
};
