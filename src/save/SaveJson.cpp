/*
 * Turns the save records into JSON and reads them back, for single records, lists, the shop and
 * the key-value maps. Reading goes from text through ParseText to a JSON value, then through a
 * FromJson overload whose Fields object binds the value, its path and the problem list. The base
 * and time records are driven by field lists from elsewhere: a macro expands each field to a Write
 * or Read call, and the field's kind picks the overload. The other records spell out their keys by
 * hand, so a key changed in ToJson must be changed in FromJson too. The text readers build their
 * result in a local and move it into the output last.
 */
#include "save/SaveJson.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "core/config/SkillVo.h"
#include "core/state/GameSkillVo.h"
#include "core/tools/FloatChars.h"

namespace savejson {

namespace {

// Values the game itself never writes, which the rules' arithmetic is not made for: time
// stamps and second counts outside 1970..3000 or negative, trait values beyond any trait
// range, food boosts beyond any food.
constexpr int64_t kLatestStamp = 32'503'680'000;  // 3000-01-01
// Used on both sides of zero, so a trait value of -100000 or 100000 still passes and 100001 is
// refused.
constexpr int kSkillValueLimit = 100'000;
constexpr float kFoodBoostLimit = 100.0f;

// Field readers bound to one object, its place for messages, and the problem list.
class Fields {
 public:
  // Keeps references only, so the object, the path string and the problem list must outlive it. A
  // path built on the spot has to be stored in a named string first; as a temporary it would be
  // gone after this constructor.
  Fields(const Json& obj, const std::string& where, Problems& problems)
      : obj_(obj), where_(where), problems_(problems) {}

  // No limits beyond those of T itself; fields that need tighter ones go through ranged, stamp or
  // seconds.
  template <typename T>
  void integer(const char* name, T& out) {
    Field(
        obj_, name, out, [](const Json& v, T& o) { return ReadInt(v, o); }, where_, problems_);
  }
  // A whole number inside [lo, hi].
  template <typename T>
  void ranged(const char* name, T& out, T lo, T hi) {
    Field(
        obj_, name, out,
        [lo, hi](const Json& v, T& o) {
          // Read into a local first, so a value that is refused for its range leaves the field at
          // its default.
          T value{};
          if (!ReadInt(v, value) || value < lo || value > hi) return false;
          o = value;
          return true;
        },
        where_, problems_);
  }
  // Both ends are allowed: 0 and 32503680000 pass, -1 does not.
  void stamp(const char* name, int64_t& out) { ranged<int64_t>(name, out, 0, kLatestStamp); }
  void seconds(const char* name, int64_t& out) { ranged<int64_t>(name, out, 0, kLatestStamp); }
  // The type of the field picks this overload. kLatestStamp does not fit an int (32503680000
  // against 2147483647), so the type's own maximum is the upper end and the range check in effect
  // refuses negatives.
  void seconds(const char* name, int& out) {
    ranged<int>(name, out, 0, std::numeric_limits<int>::max());
  }
  void real(const char* name, float& out, float lo, float hi) {
    Field(
        obj_, name, out,
        [lo, hi](const Json& v, float& o) {
          float value = 0;
          if (!ReadReal(v, value) || value < lo || value > hi) return false;
          o = value;
          return true;
        },
        where_, problems_);
  }
  void real(const char* name, float& out) {
    Field(
        obj_, name, out, [](const Json& v, float& o) { return ReadReal(v, o); }, where_, problems_);
  }
  void text(const char* name, std::string& out) {
    Field(obj_, name, out, ReadText, where_, problems_);
  }
  void optText(const char* name, std::optional<std::string>& out) {
    Field(obj_, name, out, ReadOptText, where_, problems_);
  }
  // The list is taken as a whole or not at all: it is collected in a local, and when ReadArray
  // fails the field keeps what it had instead of a partly filled list.
  void intArray(const char* name, std::optional<std::vector<int>>& out) {
    Field(
        obj_, name, out,
        [](const Json& v, std::optional<std::vector<int>>& o) {
          std::vector<int> values;
          if (!ReadArray(v, values, [](const Json& e, int& i) { return ReadInt(e, i); })) {
            return false;
          }
          o = std::move(values);
          return true;
        },
        where_, problems_);
  }
  // As with intArray, a failed read leaves the old map in place, because the new one is moved over
  // only after ReadObject succeeds.
  void intMap(const char* name, std::optional<std::map<std::string, int>>& out) {
    Field(
        obj_, name, out,
        [](const Json& v, std::optional<std::map<std::string, int>>& o) {
          std::map<std::string, int> values;
          if (!ReadObject(v, values, [](const Json& e, int& i) { return ReadInt(e, i); })) {
            return false;
          }
          o = std::move(values);
          return true;
        },
        where_, problems_);
  }
  // Treats a missing key and an explicit null alike, so callers handle just "there is something to
  // read". The pointer leads into the bound object and is good only while that object lives
  // unchanged.
  const Json* child(const char* name) const {
    auto it = obj_.find(name);
    return it == obj_.end() || it->is_null() ? nullptr : &*it;
  }
  const std::string& where() const { return where_; }
  Problems& problems() { return problems_; }

 private:
  const Json& obj_;
  const std::string& where_;
  Problems& problems_;
};

// Keeps "absent" apart from "empty": no text becomes null, a text of length zero becomes "".
OJson OptText(const std::optional<std::string>& t) { return t ? OJson(*t) : OJson(nullptr); }

template <typename T>
OJson OptValue(const std::optional<T>& v) {
  return v ? OJson(*v) : OJson(nullptr);
}

// Two levels can be null: no skill at all gives null, while a skill without a row gives an object
// whose skillVo is null and whose skillval is still kept. Of the row, just these five fields are
// stored, and SkillFromJson reads the same five.
OJson SkillJson(const std::shared_ptr<GameSkillVo>& skill) {
  if (!skill) return nullptr;
  OJson out = OJson::object();
  if (skill->skillVo) {
    const SkillVo& row = *skill->skillVo;
    OJson s = OJson::object();
    s["id"] = row.id;
    s["sname"] = row.sname;
    s["type"] = row.type;
    s["buff"] = row.buff;
    s["gl"] = row.gl;
    out["skillVo"] = std::move(s);
  } else {
    out["skillVo"] = nullptr;
  }
  out["skillval"] = skill->skillval;
  return out;
}

// A skill stored whole: the row from the save text itself, not from the table.
std::shared_ptr<GameSkillVo> SkillFromJson(const Json& v, const std::string& where,
                                           Problems& problems) {
  // A skill comes back even when its row is missing or of the wrong type; skillVo is then left as
  // GameSkillVo creates it, so users of the result must allow for that.
  auto skill = std::make_shared<GameSkillVo>();
  Fields f(v, where, problems);
  f.ranged("skillval", skill->skillval, -kSkillValueLimit, kSkillValueLimit);
  if (const Json* row = f.child("skillVo")) {
    if (row->is_object()) {
      auto vo = std::make_shared<SkillVo>();
      // A named string because the Fields below holds a reference to it for all five reads.
      const std::string at = where + ".skillVo";
      Fields r(*row, at, problems);
      r.integer("id", vo->id);
      r.text("sname", vo->sname);
      r.integer("type", vo->type);
      r.text("buff", vo->buff);
      r.integer("gl", vo->gl);
      skill->skillVo = std::move(vo);
    } else {
      problems.add(where + ".skillVo", std::string("unexpected ") + row->type_name());
    }
  }
  return skill;
}

// The JSON form of each kind of scalar field (SaveFieldKinds.h): the writer sets the key, the
// reader fills the field when the key holds a fitting value.
using namespace savefield;

// Kinds without a Write of their own, such as Int, Stamp and Seconds, end up here. Their limits
// matter only when reading, so Read needs an overload for each while writing can share one.
template <typename T>
void Write(Plain<T>, OJson& o, const char* key, const T& v) {
  o[key] = v;
}
// Goes through FloatJson because a float stored directly is widened to double, and 0.1f would be
// written as 0.10000000149011612.
void Write(Boost, OJson& o, const char* key, float v) { o[key] = FloatJson(v); }
void Write(Text, OJson& o, const char* key, const std::optional<std::string>& v) {
  o[key] = OptText(v);
}
// N takes no part in the conversion: the list is written at the length it has, and the matching
// Read does not compare the length with N either.
template <size_t N>
void Write(Ints<N>, OJson& o, const char* key, const std::optional<std::vector<int>>& v) {
  o[key] = OptValue(v);
}
// An absent map is written as null and an empty one as {}, so the two stay distinct after loading.
// Keys come out in string order, "10" before "2".
void Write(IdMap, OJson& o, const char* key, const IdMap::Save& v) {
  if (v) {
    OJson m = OJson::object();
    for (const auto& [k, n] : *v) m[k] = n;
    o[key] = std::move(m);
  } else {
    o[key] = nullptr;
  }
}
// Written only once used, so a save that never needed them reads as it always did.
void Write(Count, OJson& o, const char* key, int v) {
  // A count that returns to 0 loses its key again. Loading then leaves the field's default in
  // place, so a Count field has to start at 0 to survive the round trip.
  if (v != 0) o[key] = v;
}
void Write(Texts, OJson& o, const char* key, const std::optional<std::string>& v) {
  // Unlike Text, an absent value leaves no key at all instead of a null; a text that is set but
  // has no characters is still written.
  if (v) o[key] = *v;
}

// The first parameter is an empty tag used only to choose the overload: Int and Seconds both fill
// an int, but Seconds refuses negatives.
void Read(Int, Fields& f, const char* key, int& v) { f.integer(key, v); }
void Read(Int64, Fields& f, const char* key, int64_t& v) { f.integer(key, v); }
void Read(Count, Fields& f, const char* key, int& v) { f.integer(key, v); }
void Read(Stamp, Fields& f, const char* key, int64_t& v) { f.stamp(key, v); }
void Read(Seconds, Fields& f, const char* key, int& v) { f.seconds(key, v); }
void Read(Seconds64, Fields& f, const char* key, int64_t& v) { f.seconds(key, v); }
void Read(Boost, Fields& f, const char* key, float& v) { f.real(key, v, 0.0f, kFoodBoostLimit); }
void Read(Text, Fields& f, const char* key, std::optional<std::string>& v) { f.optText(key, v); }
void Read(Texts, Fields& f, const char* key, std::optional<std::string>& v) { f.optText(key, v); }
template <size_t N>
void Read(Ints<N>, Fields& f, const char* key, std::optional<std::vector<int>>& v) {
  f.intArray(key, v);
}
void Read(IdMap, Fields& f, const char* key, IdMap::Save& v) { f.intMap(key, v); }

// Expects locals named o and vo where it is expanded. The member name is also the JSON key, so
// renaming a member means that values in existing saves are no longer found under it. The init
// part is not used here.
#define SAVE_FIELD_TO_JSON(kind, name, init) Write(savefield::kind{}, o, #name, vo.name);
// The reading twin, which expects f and vo. Since both macros run over the same field list, a
// field added there is written and read without further code.
#define SAVE_FIELD_FROM_JSON(kind, name, init) Read(savefield::kind{}, f, #name, vo.name);

}  // namespace

OJson FloatJson(float value) {
  // JSON has no form for infinity or NaN; the library would write null, which the readers take as
  // a missing value.
  if (!std::isfinite(value)) return 0.0;
  // Takes the double nearest to the short decimal text, not the widened float: 0.3f gives "0.3"
  // and then 0.3, where plain widening would give 0.30000001192092896.
  return std::strtod(floatchars::Shortest(value).c_str(), nullptr);
}

OJson ToJson(const SaveBaseVo& vo) {
  OJson o = OJson::object();
  SAVE_BASE_FIELDS(SAVE_FIELD_TO_JSON)
  return o;
}

// False means only that the value is not an object. A bad field is reported and skipped, and the
// result is still true; the other FromJson overloads work the same way.
bool FromJson(const Json& v, SaveBaseVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  SAVE_BASE_FIELDS(SAVE_FIELD_FROM_JSON)
  return true;
}

OJson ToJson(const SaveTimeVo& vo) {
  OJson o = OJson::object();
  // This list takes two macros and is given the same one twice, so fields of both groups are
  // written alike, into one flat object.
  SAVE_TIME_FIELDS(SAVE_FIELD_TO_JSON, SAVE_FIELD_TO_JSON)
  return o;
}

bool FromJson(const Json& v, SaveTimeVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  SAVE_TIME_FIELDS(SAVE_FIELD_FROM_JSON, SAVE_FIELD_FROM_JSON)
  return true;
}

OJson ToJson(const SaveGamePetVo& vo) {
  OJson o = OJson::object();
  o["id"] = vo.id;
  o["petId"] = vo.petId;
  o["pos"] = vo.pos;
  if (vo.skillMap) {
    OJson m = OJson::object();
    // An empty pointer in the map keeps its key and is written as null by SkillJson.
    for (const auto& [k, skill] : *vo.skillMap) m[k] = SkillJson(skill);
    o["skillMap"] = std::move(m);
  } else {
    o["skillMap"] = nullptr;
  }
  return o;
}

bool FromJson(const Json& v, SaveGamePetVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("id", vo.id);
  f.integer("petId", vo.petId);
  f.integer("pos", vo.pos);
  if (const Json* m = f.child("skillMap")) {
    if (m->is_object()) {
      // Filled aside and moved in at the end, so skills read from the save replace those already
      // in the record instead of mixing with them.
      std::map<std::string, std::shared_ptr<GameSkillVo>> skills;
      for (const auto& [key, skill] : m->items()) {
        const std::string at = where + ".skillMap." + key;
        if (skill.is_object()) {
          // A null entry is passed over without a report, since SkillJson writes null for an empty
          // pointer. Its key is therefore not in the map after loading: {"1":null} gives an empty
          // map.
          skills[key] = SkillFromJson(skill, at, problems);
        } else if (!skill.is_null()) {
          problems.add(at, std::string("dropped, not a skill but ") + skill.type_name());
        }
      }
      vo.skillMap = std::move(skills);
    } else {
      // Only the skill map is given up here; the pet keeps its ids and position and still counts
      // as read.
      problems.add(where + ".skillMap", std::string("unexpected ") + m->type_name());
    }
  }
  return true;
}

OJson ToJson(const SaveGameWoVo& vo) {
  OJson o = OJson::object();
  o["id"] = vo.id;
  o["isJiesuo"] = vo.isJiesuo;
  o["saveGamePetVo"] = vo.saveGamePetVo ? ToJson(*vo.saveGamePetVo) : OJson(nullptr);
  return o;
}

bool FromJson(const Json& v, SaveGameWoVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("id", vo.id);
  f.text("isJiesuo", vo.isJiesuo);
  if (const Json* pet = f.child("saveGamePetVo")) {
    SaveGamePetVo p;
    // The pet is read into its own record and moved in on success. The joined path may be a
    // temporary here, because it lives until this call has returned.
    if (FromJson(*pet, p, where + ".saveGamePetVo", problems)) {
      vo.saveGamePetVo = std::move(p);
    } else {
      problems.add(where + ".saveGamePetVo", std::string("unexpected ") + pet->type_name());
    }
  }
  return true;
}

OJson ToJson(const SaveGameGiftVo& vo) {
  OJson o = OJson::object();
  o["id"] = vo.id;
  o["state"] = vo.state;
  o["time"] = vo.time;
  return o;
}

bool FromJson(const Json& v, SaveGameGiftVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("id", vo.id);
  f.integer("state", vo.state);
  // Stamps have the 0 to year 3000 limit, while id and state take what fits their type.
  f.stamp("time", vo.time);
  return true;
}

OJson ToJson(const SaveGameGkVo& vo) {
  OJson o = OJson::object();
  o["id"] = vo.id;
  o["type"] = vo.type;
  o["state"] = vo.state;
  o["time"] = vo.time;
  return o;
}

bool FromJson(const Json& v, SaveGameGkVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("id", vo.id);
  f.integer("type", vo.type);
  f.integer("state", vo.state);
  f.stamp("time", vo.time);
  return true;
}

OJson ToJson(const SaveGameChengjiuVo& vo) {
  OJson o = OJson::object();
  o["id"] = vo.id;
  o["lv"] = vo.lv;
  o["num"] = vo.num;
  return o;
}

bool FromJson(const Json& v, SaveGameChengjiuVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("id", vo.id);
  f.integer("lv", vo.lv);
  f.integer("num", vo.num);
  return true;
}

OJson ToJson(const SaveGameBuildSkinVo& vo) {
  OJson o = OJson::object();
  o["id"] = vo.id;
  o["num"] = vo.num;
  o["state"] = vo.state;
  return o;
}

bool FromJson(const Json& v, SaveGameBuildSkinVo& vo, const std::string& where,
              Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("id", vo.id);
  f.integer("num", vo.num);
  f.integer("state", vo.state);
  return true;
}

OJson ToJson(const SaveGameFishVo& vo) {
  OJson o = OJson::object();
  o["id"] = vo.id;
  return o;
}

bool FromJson(const Json& v, SaveGameFishVo& vo, const std::string& where, Problems& problems) {
  // An object without an id still counts as a record and keeps the default id, so ReadListText
  // leaves it in the list; only non-objects are dropped.
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("id", vo.id);
  return true;
}

OJson ToJson(const SaveGameZaixianVo& vo) {
  OJson o = OJson::object();
  o["id"] = vo.id;
  o["state"] = vo.state;
  return o;
}

bool FromJson(const Json& v, SaveGameZaixianVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("id", vo.id);
  f.integer("state", vo.state);
  return true;
}

OJson ToJson(const SaveGameRoleskinVo& vo) {
  OJson o = OJson::object();
  o["id"] = vo.id;
  o["index"] = vo.index;
  o["state"] = vo.state;
  return o;
}

bool FromJson(const Json& v, SaveGameRoleskinVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("id", vo.id);
  f.integer("index", vo.index);
  f.integer("state", vo.state);
  return true;
}

OJson ToJson(const SaveGameShopVo& vo) {
  OJson o = OJson::object();
  o["box_type"] = vo.box_type;
  o["id"] = vo.id;
  o["state"] = vo.state;
  o["buyGold"] = vo.buyGold;
  o["buyZuan"] = vo.buyZuan;
  o["num"] = vo.num;
  o["food_type"] = vo.food_type;
  return o;
}

bool FromJson(const Json& v, SaveGameShopVo& vo, const std::string& where, Problems& problems) {
  // ReadShopText relies on this false to turn a wrong element into an empty offer.
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("box_type", vo.box_type);
  f.integer("id", vo.id);
  f.integer("state", vo.state);
  f.integer("buyGold", vo.buyGold);
  f.integer("buyZuan", vo.buyZuan);
  f.integer("num", vo.num);
  f.integer("food_type", vo.food_type);
  return true;
}

OJson ToJson(const SaveGameMinGameVo& vo) {
  OJson o = OJson::object();
  o["gunHighScore"] = vo.gunHighScore;
  o["ddsHighScore"] = vo.ddsHighScore;
  o["dyHighScore"] = vo.dyHighScore;
  return o;
}

bool FromJson(const Json& v, SaveGameMinGameVo& vo, const std::string& where, Problems& problems) {
  if (!v.is_object()) return false;
  Fields f(v, where, problems);
  f.integer("gunHighScore", vo.gunHighScore);
  f.integer("ddsHighScore", vo.ddsHighScore);
  f.integer("dyHighScore", vo.dyHighScore);
  return true;
}

std::string ShopText(const std::vector<std::optional<SaveGameShopVo>>& shop) {
  OJson out = OJson::array();
  // An empty offer is written as null so that the offers after it keep their index; ReadShopText
  // counts on the same positions.
  for (const auto& vo : shop) out.push_back(vo ? ToJson(*vo) : OJson(nullptr));
  return Dump(out);
}

std::string TextMapText(const TextMap& map) {
  OJson out = OJson::object();
  for (const auto& [k, v] : map) out[k] = v;
  return Dump(out);
}

std::string GoldMapText(const GoldMap& map) {
  OJson out = OJson::object();
  // Amounts stay integers all the way, so large ones are not rounded as they would be through a
  // double.
  for (const auto& [k, v] : map) out[k] = v;
  return Dump(out);
}

std::string FractionMapText(const FractionMap& map) {
  OJson out = OJson::object();
  for (const auto& [k, v] : map) out[k] = FloatJson(v);
  return Dump(out);
}

std::optional<Json> ParseText(const std::string& text, const std::string& where,
                              Problems& problems) {
  // The last argument turns exceptions off: a malformed text gives a discarded value, tested
  // below. The text null is valid JSON and comes back as a null value, not as nullopt, and
  // ReadRecordText uses that to clear its record.
  Json v = Json::parse(text, nullptr, false);
  if (v.is_discarded()) {
    problems.add(where, "not JSON");
    return std::nullopt;
  }
  return v;
}

bool ReadShopText(const std::string& text, std::vector<std::optional<SaveGameShopVo>>& out,
                  const std::string& where, Problems& problems) {
  auto v = ParseText(text, where, problems);
  if (!v) return false;
  if (!v->is_array()) {
    problems.add(where, std::string("expected an array, found ") + v->type_name());
    return false;
  }
  std::vector<std::optional<SaveGameShopVo>> shop;
  for (size_t i = 0; i < v->size(); ++i) {
    const Json& e = (*v)[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    // Made anew for each element, so a field missing in one offer gets its default and not the
    // value of the offer before.
    SaveGameShopVo vo;
    if (e.is_null()) {
      // A null is the normal form of an empty place and is not reported.
      shop.emplace_back();
    } else if (FromJson(e, vo, at, problems)) {
      shop.emplace_back(vo);
    } else {
      // Kept as an empty offer so the others stay in their places.
      problems.add(at, std::string("emptied, not an offer but ") + e.type_name());
      // With [offer, 5, offer] the result is offer, empty, offer, and the report names place [1].
      shop.emplace_back();
    }
  }
  out = std::move(shop);
  return true;
}

namespace {

// Shared by the three map readers below; `read` has to accept the map's own value type. A bad
// value costs only its key: {"a":1,"b":[]} read as gold gives a = 1 and a report for b, and the
// result is still true. Only a text that is not a JSON object is refused, with `out` untouched.
template <typename Map, typename Reader>
bool ReadMapText(const std::string& text, Map& out, const std::string& where, Problems& problems,
                 Reader read) {
  auto v = ParseText(text, where, problems);
  if (!v) return false;
  if (!v->is_object()) {
    problems.add(where, std::string("expected an object, found ") + v->type_name());
    return false;
  }
  Map map;
  for (const auto& [key, value] : v->items()) {
    // Starts from an empty or zero value for each key, so nothing carries over from the key
    // before.
    typename Map::mapped_type item{};
    if (read(value, item)) {
      map[key] = std::move(item);
    } else {
      problems.add(where + "." + key, std::string("dropped, unexpected ") + TypeName(value));
    }
  }
  out = std::move(map);
  return true;
}

}  // namespace

bool ReadTextMapText(const std::string& text, TextMap& out, const std::string& where,
                     Problems& problems) {
  return ReadMapText(text, out, where, problems, ReadText);
}

bool ReadGoldMapText(const std::string& text, GoldMap& out, const std::string& where,
                     Problems& problems) {
  // The lambda settles ReadInt on int64_t, the value type of GoldMap.
  return ReadMapText(text, out, where, problems,
                     [](const Json& v, int64_t& o) { return ReadInt(v, o); });
}

bool ReadFractionMapText(const std::string& text, FractionMap& out, const std::string& where,
                         Problems& problems) {
  // No lower or upper limit is applied here, unlike the food boost in the time and base records'
  // field kinds; what ReadReal accepts is stored.
  return ReadMapText(text, out, where, problems,
                     [](const Json& v, float& o) { return ReadReal(v, o); });
}

}  // namespace savejson
