#pragma once

// Numeric codes of achievements, building skins and skills, and the pen size.
struct GameConst {
  static constexpr int cj_1 = 1;    // a pet kind obtained for the first time
  static constexpr int cj_2 = 2;    // a nest unlocked
  static constexpr int cj_3 = 3;    // a merge, re-roll or skill refresh
  static constexpr int cj_4 = 4;    // a pet box opened
  static constexpr int cj_5 = 5;    // a lucky-wheel spin
  static constexpr int cj_6 = 6;    // a puzzle level solved
  static constexpr int cj_7 = 7;    // a fish caught
  static constexpr int cj_8 = 8;    // diamonds collected from nests
  static constexpr int cj_9 = 9;    // pet food fed
  static constexpr int cj_10 = 10;  // a role skin obtained
  static constexpr int cj_11 = 11;  // travel tickets collected from nests

  static constexpr int skin_1 = 1;
  static constexpr int skin_2 = 2;
  static constexpr int skin_3 = 3;
  static constexpr int skin_4 = 4;
  static constexpr int skin_5 = 5;
  static constexpr int skin_6 = 6;
  static constexpr int skin_7 = 7;
  static constexpr int skin_8 = 8;

  static constexpr int skill_1 = 1;  // flat gold per minute
  static constexpr int skill_2 = 2;  // percent gold per minute
  static constexpr int skill_3 = 3;  // diamonds per hour
  static constexpr int skill_4 = 4;  // gold per minute for every nested pet of the same race
  static constexpr int skill_5 = 5;  // travel tickets per hour

  static constexpr int petlanNum = 12;  // pen size: 4 open + 8 unlockable slots
};
