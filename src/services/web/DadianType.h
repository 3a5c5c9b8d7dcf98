#pragma once

#include <string>

// Analytics event types, sent as "type" to the game server.
struct DadianType {
  static constexpr const char* qiandao_1 = "qiandao_1";  // daily sign-in reward taken
  static constexpr const char* qiandao_2 = "qiandao_2";  // … doubled through a video
  static constexpr const char* lixian_1 = "lixian_1";    // offline reward taken
  static constexpr const char* lixian_2 = "lixian_2";    // … doubled through a video
  static constexpr const char* tl_1 = "tl_1";            // stamina through a video
  static constexpr const char* fly_1 = "fly_1";          // flying-gift dialog opened
  static constexpr const char* freeup_3 = "freeup_3";    // flying gift doubled through a video
  static constexpr const char* luck_2 = "luck_2";        // lucky-wheel spin started
  static constexpr const char* luck_3 = "luck_3";        // extra spin through a video
  static constexpr const char* zidong_1 = "zidong_1";    // auto-collect through a video
  static constexpr const char* travel_1 = "travel_1";    // first travel paid with tickets
  static constexpr const char* dagong_1 = "dagong_1";    // first work trip paid with stamina
  static constexpr const char* travel_2 = "travel_2";    // trip chest doubled through a video
  static constexpr const char* dagong_2 = "dagong_2";    // reserved: work trip chest
  static constexpr const char* role_2 = "role_2";        // role-skin piece bought with diamonds
  static constexpr const char* role_3 = "role_3";        // role-skin piece through a video
  static constexpr const char* dadishu_3 = "dadishu_3";  // whack-a-mole reward doubled
  static constexpr const char* diaoyu_3 = "diaoyu_3";    // fishing reward doubled
  static constexpr const char* gun_3 = "gun_3";          // tap-challenge reward doubled
  // A guide step shown.
  static std::string yd(int step) { return "yd_" + std::to_string(step); }
};
