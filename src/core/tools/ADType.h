/*
 * Gives each ad placement one shared spelling, so the code asking for an ad and the code paying
 * its reward can agree on the name. The constants are plain C strings: compare their text, not the
 * pointers.
 */
#pragma once

// Rewarded-ad placement names; the name travels as `valstr` of "AD_jl".
struct ADType {
  static constexpr const char* lixian = "lixian";
  static constexpr const char* everyday = "everyday";
  static constexpr const char* turntable = "turntable";
  static constexpr const char* tili = "tili";
  static constexpr const char* turntableitem = "turntableitem";
  static constexpr const char* zidong = "zidong";
  static constexpr const char* roleskin = "roleskin";
  static constexpr const char* naots = "naots";
  static constexpr const char* flylibao = "flylibao";
  static constexpr const char* refreshskill = "refreshskill";
  static constexpr const char* peisong = "peisong";
  static constexpr const char* lanzi = "lanzi";
};
