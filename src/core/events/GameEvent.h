/*
 * Gives each event one spelling that posters and handlers share, so a mistyped name fails to
 * compile instead of going unheard. EventBus compares the text and not the constant: a post whose
 * text has no registered list returns silently, and two constants with equal text would reach the
 * same handlers. The values are compile-time pointers to literals, turned into std::string when a
 * listener is added or an event is posted.
 */
#pragma once

// Names of the game's events. Handlers register by these texts.
struct GameEvent {
  static constexpr const char* open_gameview = "open_gameview";
  static constexpr const char* click_pet = "click_pet";
  static constexpr const char* update_wo = "update_wo";
  static constexpr const char* show_bottom = "show_bottom";
  static constexpr const char* update_base = "update_base";
  static constexpr const char* chengjiu_complete = "chengjiu_complete";
  static constexpr const char* gold_fly = "gold_fly";
  // The text is "updateBuy", not the constant's own name, so a handler registered with the literal
  // "update_buy" would not be called. Use the constant on both sides.
  static constexpr const char* update_buy = "updateBuy";
  static constexpr const char* gold_reduce = "gold_reduce";
  static constexpr const char* food_xiao = "food_xiao";
  static constexpr const char* update_secondgold = "update_secondgold";
  static constexpr const char* change_skin = "change_skin";
  static constexpr const char* cw_up = "cw_up";
  static constexpr const char* cw_xingup = "cw_xingup";
  static constexpr const char* GetCBJL_Event = "GetCBJL_Event";
  static constexpr const char* open_smallgame = "open_smallgame";
  // Constant and text differ in the case of the first letter, and the bus lookup is
  // case-sensitive.
  static constexpr const char* Tan_guo = "tan_guo";
  static constexpr const char* change_roleskin = "change_roleskin";
  static constexpr const char* back_home = "back_home";
  static constexpr const char* open_naodong = "open_naodong";
  static constexpr const char* open_event = "open_event";
  static constexpr const char* close_pingpong = "close_pingpong";
  static constexpr const char* open_tili = "open_tili";
  static constexpr const char* guang_up_show = "guang_up_show";
  static constexpr const char* guang_up = "guang_up";
  static constexpr const char* show_move = "show_move";
  static constexpr const char* change_pet = "change_pet";
  static constexpr const char* show_petinfo = "show_petinfo";
  static constexpr const char* update_petlan = "update_petlan";
  static constexpr const char* movepet_wo = "movepet_wo";
  static constexpr const char* removepet_wo = "removepet_wo";
  static constexpr const char* show_gou = "show_gou";
  static constexpr const char* skill_save = "skill_save";
  static constexpr const char* carsong = "carsong";
  static constexpr const char* cancel_move = "cancel_move";
  static constexpr const char* click_box_yd = "click_box_yd";
  static constexpr const char* open_petlan = "open_petlan";
  static constexpr const char* jiesuo_wo = "jiesuo_wo";
  static constexpr const char* yindao = "yindao";
  // Posted once a second by the online-rewards dialog and the car dialog to their rows.
  static constexpr const char* zaixiantime = "zaixiantime";
  static constexpr const char* cartime = "cartime";
};

// Names of the application events (rewarded ads, permissions).
struct AppEvent {
  // These are plain texts like the ones in GameEvent. If both sets go through one bus, nothing but
  // their spelling keeps them apart, so a new name here must not repeat a text from there.
  static constexpr const char* AD_close = "AD_close";
  static constexpr const char* AD_loading = "AD_loading";
  static constexpr const char* AD_jl = "AD_jl";
  static constexpr const char* ReqPermission = "ReqPermission";
};
