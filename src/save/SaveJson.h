#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/state/GameCollections.h"
#include "core/state/SaveRecords.h"
#include "save/JsonValue.h"

// The JSON form of the save records: objects with the record's field names as keys, in the
// record's order; integers as JSON integers, floats as the shortest number that reads back the
// same, absent values as null.
//
// Readers are forgiving the way a player needs: a missing or null field keeps its default, a
// field of the wrong type or out of range keeps its default and is reported, a list element
// that is not a record is dropped and reported. Out of range is outside the field's type, and
// for values the rules do arithmetic on, outside what the game ever writes: time stamps and
// second counts negative or past the year 3000, trait values beyond +-100000, a food boost
// outside 0..100. A text that is not JSON, or JSON of the wrong
// kind at the top (an object where a list belongs), is refused as a whole.
namespace savejson {

using OJson = nlohmann::ordered_json;

// A float as the JSON number of its shortest decimal form (0.3f is written 0.3).
OJson FloatJson(float value);

OJson ToJson(const SaveBaseVo& vo);
OJson ToJson(const SaveTimeVo& vo);
OJson ToJson(const SaveGamePetVo& vo);
OJson ToJson(const SaveGameWoVo& vo);
OJson ToJson(const SaveGameGiftVo& vo);
OJson ToJson(const SaveGameGkVo& vo);
OJson ToJson(const SaveGameChengjiuVo& vo);
OJson ToJson(const SaveGameBuildSkinVo& vo);
OJson ToJson(const SaveGameFishVo& vo);
OJson ToJson(const SaveGameZaixianVo& vo);
OJson ToJson(const SaveGameRoleskinVo& vo);
OJson ToJson(const SaveGameShopVo& vo);
OJson ToJson(const SaveGameMinGameVo& vo);

// Each fills `vo` from the object `v`; false (nothing filled) when `v` is not an object.
bool FromJson(const Json& v, SaveBaseVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveTimeVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGamePetVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameWoVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameGiftVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameGkVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameChengjiuVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameBuildSkinVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameFishVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameZaixianVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameRoleskinVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameShopVo& vo, const std::string& where, Problems& problems);
bool FromJson(const Json& v, SaveGameMinGameVo& vo, const std::string& where, Problems& problems);

// Mirror texts: a record list as a JSON array, the shop as an array with nulls.
template <typename T>
std::string ListText(const std::vector<T>& list) {
  OJson out = OJson::array();
  for (const auto& vo : list) out.push_back(ToJson(vo));
  return Dump(out);
}
std::string ShopText(const std::vector<std::optional<SaveGameShopVo>>& shop);
std::string TextMapText(const TextMap& map);
std::string GoldMapText(const GoldMap& map);
std::string FractionMapText(const FractionMap& map);

// Parses a mirror text. False (the mirror untouched, the reason in `problems`) when the text
// is not JSON or not of the mirror's kind; true when it was read, maybe with parts dropped.
// A text is parsed whole before anything is replaced.
std::optional<Json> ParseText(const std::string& text, const std::string& where,
                              Problems& problems);

template <typename T>
bool ReadRecordText(const std::string& text, std::optional<T>& out, const std::string& where,
                    Problems& problems) {
  auto v = ParseText(text, where, problems);
  if (!v) return false;
  if (v->is_null()) {
    out.reset();
    return true;
  }
  T vo;
  if (!FromJson(*v, vo, where, problems)) {
    problems.add(where, std::string("expected an object, found ") + v->type_name());
    return false;
  }
  out = std::move(vo);
  return true;
}

template <typename T>
bool ReadListText(const std::string& text, std::vector<T>& out, const std::string& where,
                  Problems& problems) {
  auto v = ParseText(text, where, problems);
  if (!v) return false;
  if (!v->is_array()) {
    problems.add(where, std::string("expected an array, found ") + v->type_name());
    return false;
  }
  std::vector<T> list;
  list.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    T vo;
    if (FromJson((*v)[i], vo, at, problems)) {
      list.push_back(std::move(vo));
    } else {
      problems.add(at, std::string("dropped, not a record but ") + (*v)[i].type_name());
    }
  }
  out = std::move(list);
  return true;
}

bool ReadShopText(const std::string& text, std::vector<std::optional<SaveGameShopVo>>& out,
                  const std::string& where, Problems& problems);
bool ReadTextMapText(const std::string& text, TextMap& out, const std::string& where,
                     Problems& problems);
bool ReadGoldMapText(const std::string& text, GoldMap& out, const std::string& where,
                     Problems& problems);
bool ReadFractionMapText(const std::string& text, FractionMap& out, const std::string& where,
                         Problems& problems);

}  // namespace savejson
