/*
 * Turns the game's JSON tables into lists of records and answers look-ups and random draws on
 * them. initData gets each table's text through the replaceable textLoader; LoadTable parses it
 * and gives every row a RowReader, from which the Read overload for that record takes its fields,
 * so the first fault ends the whole load with one line of text. The member lists are replaced only
 * after all tables have passed, so initData has to succeed before the queries have rows to find.
 * Queries scan in table order, and the draws use the process-wide Random, so they follow its seed.
 */
#include "core/config/ConfigManager.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/config/BuildSkinVo.h"
#include "core/config/ChengjiuVo.h"
#include "core/config/Day7Vo.h"
#include "core/config/FishVo.h"
#include "core/config/GiftVo.h"
#include "core/config/GkVo.h"
#include "core/config/JiesuoVo.h"
#include "core/config/PetVo.h"
#include "core/config/RoleskinVo.h"
#include "core/config/SkillVo.h"
#include "core/config/SuitVo.h"
#include "core/config/Travel_eventVo.h"
#include "core/config/WoVo.h"
#include "core/config/ZaixianVo.h"
#include "core/random/RandomSource.h"
#include "core/state/GameSkillVo.h"
#include "core/tools/DataTool.h"

namespace {

using nlohmann::json;

// Reads the fields of one table row, stopping at the first fault and describing it. A field
// read with a default may be left out of the row; every other field must be there, and a key
// that names no field of the record is a fault (a misspelt optional field would otherwise be
// dropped without a word).
class RowReader {
 public:
  RowReader(const std::string& table, size_t row, const json& value)
      : table_(table), row_(row), value_(value) {}

  // Required form: when the field is missing or of the wrong kind, `out` keeps the value it had
  // and only the recorded error tells the caller.
  void Int(const char* field, int& out) {
    if (const json* v = Find(field, true)) ReadInt(field, *v, out);
  }
  // The fallback covers absence only. A field that is present but wrong, such as "cost": "5" or
  // null, is still a fault and does not quietly become the fallback.
  void Int(const char* field, int& out, int fallback) {
    out = fallback;
    if (const json* v = Find(field, false)) ReadInt(field, *v, out);
  }
  void Text(const char* field, std::string& out) {
    if (const json* v = Find(field, true)) ReadText(field, *v, out);
  }
  void Text(const char* field, std::string& out, const char* fallback) {
    out = fallback;
    if (const json* v = Find(field, false)) ReadText(field, *v, out);
  }

  // Call after the last field: reports a key of the row that no field read.
  void RejectUnknownFields() {
    // After an earlier fault the Read overload's remaining fields no longer matter, and a second
    // message would overwrite the first.
    if (!ok()) return;
    for (auto it = value_.begin(); it != value_.end(); ++it) {
      if (std::find(known_.begin(), known_.end(), it.key()) == known_.end()) {
        error_ = Where() + ": \"" + it.key() + "\" is not a field of this table";
        return;
      }
    }
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  // Notes the name even when the field is optional and absent, so each Read overload doubles as
  // the list of keys its table allows. After a fault it returns null, which turns all later reads
  // of the row into no-ops and keeps the first message. The pointer it returns leads into the
  // parsed document and lives only as long as that does.
  const json* Find(const char* field, bool required) {
    known_.emplace_back(field);
    if (!ok()) return nullptr;
    auto it = value_.find(field);
    if (it == value_.end()) {
      if (required) Fail(field, "is missing");
      return nullptr;
    }
    return &*it;
  }
  // Accepts only JSON integers: 3.0, true and "3" are all refused, not converted.
  void ReadInt(const char* field, const json& v, int& out) {
    if (!v.is_number_integer()) {
      Fail(field, "must be an integer");
      return;
    }
    // The parser stores non-negative integers as unsigned 64-bit and negative ones as signed, so
    // each is compared in its own type before narrowing. 3000000000 exceeds 2147483647 and is
    // reported here; a plain cast would have wrapped it to a negative number.
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        Fail(field, "is out of range for a 32-bit integer");
        return;
      }
      out = static_cast<int>(u);
      return;
    }
    const auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
      Fail(field, "is out of range for a 32-bit integer");
      return;
    }
    out = static_cast<int>(i);
  }
  void ReadText(const char* field, const json& v, std::string& out) {
    if (!v.is_string()) {
      Fail(field, "must be a text");
      return;
    }
    out = v.get<std::string>();
  }
  // Rows count from 0, so "row 0" is the first element of the array.
  std::string Where() const { return table_ + " row " + std::to_string(row_); }
  void Fail(const char* field, const char* what) {
    error_ = Where() + ": field \"" + field + "\" " + what;
  }

  // The table name and the row are held by reference: both must outlive the reader, which
  // LoadTable ensures by making one reader per row while the document is alive.
  const std::string& table_;
  size_t row_;
  const json& value_;
  std::vector<std::string> known_;
  // Empty means no fault so far; ok() rests on this.
  std::string error_;
};

// One Read per record. Fields given a default are those whose empty value already means
// something harmless: carried-only numbers, bonuses and draw weights of 0, optional suit pieces.
void Read(RowReader& r, PetVo& v) {
  r.Int("id", v.id);
  r.Text("sname", v.sname);
  r.Int("type", v.type);
  r.Int("race", v.race);
  r.Int("get", v.get, 0);
  r.Text("img", v.img);
  r.Int("produce", v.produce);
  r.Int("cost", v.cost, 0);
  r.Int("frame", v.frame);
  // `weight` is a text in this table, unlike the integer `weight` of a building skin, so a bare
  // number here is a fault.
  r.Text("weight", v.weight);
  r.Text("like", v.like);
}
void Read(RowReader& r, WoVo& v) {
  r.Int("id", v.id);
  r.Int("type", v.type);
  r.Int("unlock", v.unlock);
  r.Int("cost", v.cost);
  r.Int("rate", v.rate);
}
void Read(RowReader& r, GiftVo& v) {
  r.Int("id", v.id);
  r.Text("sname", v.sname);
  r.Int("type", v.type);
  r.Int("time", v.time);
  r.Int("gl", v.gl);
}
void Read(RowReader& r, SkillVo& v) {
  r.Int("id", v.id);
  r.Text("sname", v.sname);
  r.Int("type", v.type);
  r.Text("buff", v.buff);
  r.Int("gl", v.gl);
}
void Read(RowReader& r, BuildSkinVo& v) {
  r.Int("id", v.id);
  r.Int("type", v.type);
  r.Int("img", v.img);
  r.Int("num", v.num);
  r.Int("buff", v.buff, 0);
  r.Int("weight", v.weight, 0);
}
void Read(RowReader& r, FishVo& v) {
  r.Int("id", v.id);
  r.Text("sname", v.sname);
  r.Int("type", v.type);
  r.Text("img", v.img);
  r.Int("buff", v.buff, 0);
}
void Read(RowReader& r, ChengjiuVo& v) {
  r.Int("id", v.id);
  r.Int("img", v.img);
  r.Int("type", v.type);
  r.Text("param", v.param);
  r.Int("reward", v.reward, 0);
  r.Int("maxlv", v.maxlv);
  r.Text("desc", v.desc);
  r.Text("chengjiu", v.chengjiu);
}
void Read(RowReader& r, ZaixianVo& v) {
  r.Int("id", v.id);
  r.Int("type", v.type);
  r.Text("desc", v.desc);
  r.Int("time", v.time);
  r.Int("num", v.num);
}
void Read(RowReader& r, Day7Vo& v) {
  r.Int("id", v.id);
  r.Int("type", v.type);
  r.Text("num", v.num);
}
void Read(RowReader& r, RoleskinVo& v) {
  r.Int("id", v.id);
  r.Text("img", v.img);
  r.Int("type", v.type);
  r.Int("xing", v.xing);
  // A text even when it holds a plain number: GetDefaultRoleskinVo compares it with "0" as a
  // string.
  r.Text("cost", v.cost);
}
void Read(RowReader& r, SuitVo& v) {
  r.Int("id", v.id);
  r.Text("sname", v.sname);
  r.Text("head", v.head);
  r.Text("body_1", v.body_1);
  r.Text("body_2", v.body_2, "");
  r.Text("foot", v.foot, "");
  r.Text("attribute", v.attribute);
}
void Read(RowReader& r, GkVo& v) {
  r.Int("id", v.id);
  r.Text("title", v.title);
  r.Text("cont", v.cont);
  r.Text("gcont", v.gcont);
}
void Read(RowReader& r, Travel_eventVo& v) {
  r.Int("id", v.id);
  r.Text("desc", v.desc);
}
void Read(RowReader& r, JiesuoVo& v) {
  r.Int("id", v.id);
  r.Text("cost", v.cost);
}

// Parses one table into `out`; false with a one-line description on any fault.
template <class Vo>
bool LoadTable(const ConfigManager::TextLoader& loader, const std::string& key,
               std::vector<std::shared_ptr<Vo>>& out, std::string& error) {
  // An empty std::function would throw when called, so an unset loader ends up as "table not
  // found" like a missing table.
  std::optional<std::string> text;
  if (loader) text = loader(key);
  if (!text) {
    error = key + ": table not found";
    return false;
  }
  json doc;
  try {
    doc = json::parse(*text);
  } catch (const json::parse_error& e) {
    error = key + ": not valid JSON (byte " + std::to_string(e.byte) + ")";
    return false;
  } catch (const json::exception&) {
    // Catches what the library throws besides syntax errors, such as a number too large for a
    // double (1e999), so that no exception leaves the load.
    error = key + ": not valid JSON";
    return false;
  }
  if (!doc.is_array()) {
    error = key + ": must be a JSON array of rows";
    return false;
  }
  // Rows gather in a local list, so `out` is untouched when a later row fails. An empty array is
  // valid and gives an empty list.
  std::vector<std::shared_ptr<Vo>> rows;
  rows.reserve(doc.size());
  for (size_t i = 0; i < doc.size(); ++i) {
    if (!doc[i].is_object()) {
      error = key + " row " + std::to_string(i) + ": must be a JSON object";
      return false;
    }
    auto vo = std::make_shared<Vo>();
    RowReader reader(key, i, doc[i]);
    Read(reader, *vo);
    // Has to follow Read, since only then are all the field names of the record known.
    reader.RejectUnknownFields();
    if (!reader.ok()) {
      error = reader.error();
      return false;
    }
    rows.push_back(std::move(vo));
  }
  out = std::move(rows);
  return true;
}

// Linear scan; with duplicate ids the earliest row wins. The result is the table's own record, not
// a copy, so a change made through it is seen by everyone who looks that row up.
template <class Vo>
std::shared_ptr<Vo> FirstWithId(const std::vector<std::shared_ptr<Vo>>& rows, int id) {
  for (const auto& row : rows) {
    if (row->id == id) return row;
  }
  return nullptr;
}

// Passes a failed look-up on as null, so callers need not check before copying.
template <class Vo>
std::shared_ptr<Vo> CopyOf(const std::shared_ptr<Vo>& row) {
  return row ? row->clone() : nullptr;
}

}  // namespace

// The folder is captured by value, so the loader may outlive the argument. "assets" and the key
// "config/pet" give "assets/config/pet.json"; a file that cannot be opened gives nullopt, which
// LoadTable reports.
ConfigManager::TextLoader ConfigManager::FileLoader(const std::string& assetsDir) {
  return [assetsDir](const std::string& key) -> std::optional<std::string> {
    // Binary mode keeps the bytes as they are in the file, so the byte position in a parse error
    // matches it.
    std::ifstream in(assetsDir + "/" + key + ".json", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

// The default folder is relative to the working directory; set textLoader before initData to read
// from elsewhere.
ConfigManager::ConfigManager() : textLoader(FileLoader("assets")) {}

// The order is a contract with initData, which picks each key by its index: moving or inserting a
// key here means changing the matching call there.
const std::vector<std::string>& ConfigManager::TableKeys() {
  static const std::vector<std::string> keys = {
      "config/jiesuo",       "config/chengjiu", "config/buildSkin", "config/fish",
      "config/zaixian",      "config/day7",     "config/roleskin",  "config/gk",
      "config/travel_event", "config/suit",     "config/wo",        "config/pet",
      "config/skill",        "config/gift",
  };
  return keys;
}

bool ConfigManager::initData(std::string* error) {
  // Everything is read into fresh lists first, so a bad table leaves the loaded ones alone.
  ConfigManager next;
  std::string fault;
  const auto& keys = TableKeys();
  // The && chain stops at the first bad table, so `fault` describes that one. The loader is this
  // object's own; `next` only supplies empty lists to fill.
  const bool ok = LoadTable(textLoader, keys[0], next.jiesuoVoAry, fault) &&
                  LoadTable(textLoader, keys[1], next.chengjiuVoAry, fault) &&
                  LoadTable(textLoader, keys[2], next.buildSkinVoAry, fault) &&
                  LoadTable(textLoader, keys[3], next.fishVoAry, fault) &&
                  LoadTable(textLoader, keys[4], next.zaixianVoAry, fault) &&
                  LoadTable(textLoader, keys[5], next.day7VoAry, fault) &&
                  LoadTable(textLoader, keys[6], next.roleskinVoAry, fault) &&
                  LoadTable(textLoader, keys[7], next.gkVoAry, fault) &&
                  LoadTable(textLoader, keys[8], next.treventVoAry, fault) &&
                  LoadTable(textLoader, keys[9], next.suitVoAry, fault) &&
                  LoadTable(textLoader, keys[10], next.woVoAry, fault) &&
                  LoadTable(textLoader, keys[11], next.petVoAry, fault) &&
                  LoadTable(textLoader, keys[12], next.skillVoAry, fault) &&
                  LoadTable(textLoader, keys[13], next.giftVoAry, fault);
  if (!ok) {
    if (error) *error = fault;
    return false;
  }
  // Moving the vectors cannot fail, so the tables change together. Records handed out earlier stay
  // alive through their shared pointers but are no longer the rows that queries find. A list
  // loaded above but not moved here would be lost with `next`.
  jiesuoVoAry = std::move(next.jiesuoVoAry);
  chengjiuVoAry = std::move(next.chengjiuVoAry);
  buildSkinVoAry = std::move(next.buildSkinVoAry);
  fishVoAry = std::move(next.fishVoAry);
  zaixianVoAry = std::move(next.zaixianVoAry);
  day7VoAry = std::move(next.day7VoAry);
  roleskinVoAry = std::move(next.roleskinVoAry);
  gkVoAry = std::move(next.gkVoAry);
  treventVoAry = std::move(next.treventVoAry);
  suitVoAry = std::move(next.suitVoAry);
  woVoAry = std::move(next.woVoAry);
  petVoAry = std::move(next.petVoAry);
  skillVoAry = std::move(next.skillVoAry);
  giftVoAry = std::move(next.giftVoAry);
  return true;
}

std::shared_ptr<PetVo> ConfigManager::GetPetVoBy(int id) const { return FirstWithId(petVoAry, id); }
std::shared_ptr<WoVo> ConfigManager::GetWoVoBy(int id) const { return FirstWithId(woVoAry, id); }
std::shared_ptr<SkillVo> ConfigManager::GetSkillVoBy(int id) const {
  return FirstWithId(skillVoAry, id);
}
std::shared_ptr<GkVo> ConfigManager::GetGkVo(int id) const { return FirstWithId(gkVoAry, id); }
std::shared_ptr<Travel_eventVo> ConfigManager::GetTreventVo(int id) const {
  return FirstWithId(treventVoAry, id);
}
std::shared_ptr<RoleskinVo> ConfigManager::GetRoleskinVo(int id) const {
  return FirstWithId(roleskinVoAry, id);
}
std::shared_ptr<Day7Vo> ConfigManager::GetDay7Vo(int id) const {
  return FirstWithId(day7VoAry, id);
}
std::shared_ptr<ZaixianVo> ConfigManager::getZaixianVo(int id) const {
  return FirstWithId(zaixianVoAry, id);
}
std::shared_ptr<FishVo> ConfigManager::getFishVo(int id) const {
  return FirstWithId(fishVoAry, id);
}

// Looks up by `type`, not by id; the first row of that type wins.
std::shared_ptr<GiftVo> ConfigManager::GetGiftVoBy(int type) const {
  for (const auto& row : giftVoAry) {
    if (row->type == type) return row;
  }
  return nullptr;
}

// Returns a copy, so the caller may change it without touching the table. getBuildSkinVoAry(type)
// and getRandomSkin share the table's own rows instead.
std::shared_ptr<BuildSkinVo> ConfigManager::getBuildSkinVo(int id) const {
  return CopyOf(FirstWithId(buildSkinVoAry, id));
}
std::shared_ptr<ChengjiuVo> ConfigManager::getChengjiuVo(int id) const {
  return CopyOf(FirstWithId(chengjiuVoAry, id));
}

std::vector<std::shared_ptr<ChengjiuVo>> ConfigManager::getChengjiuVoAry() const {
  std::vector<std::shared_ptr<ChengjiuVo>> list;
  for (const auto& row : chengjiuVoAry) list.push_back(row->clone());
  return list;
}

std::vector<std::shared_ptr<BuildSkinVo>> ConfigManager::getMRBuildSkinVoAry() const {
  std::vector<std::shared_ptr<BuildSkinVo>> list;
  for (const auto& row : buildSkinVoAry) {
    // Both must be 0: a skin that needs no fragments but carries a buff is left out.
    if (row->num == 0 && row->buff == 0) list.push_back(row->clone());
  }
  return list;
}

// These are the table's own rows, unlike the clones in getMRBuildSkinVoAry.
std::vector<std::shared_ptr<BuildSkinVo>> ConfigManager::getBuildSkinVoAry(int type) const {
  std::vector<std::shared_ptr<BuildSkinVo>> list;
  for (const auto& row : buildSkinVoAry) {
    if (row->type == type) list.push_back(row);
  }
  return list;
}

std::vector<std::shared_ptr<RoleskinVo>> ConfigManager::GetRoleskinVoAry(int type) const {
  std::vector<std::shared_ptr<RoleskinVo>> list;
  for (const auto& row : roleskinVoAry) {
    if (row->type == type) list.push_back(row);
  }
  return list;
}

std::vector<std::shared_ptr<FishVo>> ConfigManager::getFishVoAry(int type) const {
  std::vector<std::shared_ptr<FishVo>> list;
  for (const auto& row : fishVoAry) {
    // -1 stands for every type.
    if (type == -1 || row->type == type) list.push_back(row);
  }
  return list;
}

// The cost is compared as text, so only exactly "0" counts; "" or "00" would not match.
std::shared_ptr<RoleskinVo> ConfigManager::GetDefaultRoleskinVo(int type) const {
  for (const auto& row : roleskinVoAry) {
    if (row->type == type && row->xing == 0 && row->cost == "0") return row;
  }
  return nullptr;
}

std::shared_ptr<PetVo> ConfigManager::GetPetVoByT(int type) const {
  std::vector<std::shared_ptr<PetVo>> kinds;
  for (const auto& row : petVoAry) {
    if (row->type == type) kinds.push_back(row);
  }
  // Leaves before drawing, so an unknown type uses up no random number and never asks for an empty
  // range.
  if (kinds.empty()) return nullptr;
  const auto index = Random::Get().Range(0, static_cast<int64_t>(kinds.size()));
  return kinds[static_cast<size_t>(index)];
}

// Weighted draw in which `qgl` moves chances away from the first row. With gl 50, 30, 20 and qgl
// 0.5 the weights are 50, 45, 30, total 125, so the first row falls from 50% to 40%. A draw of 100
// passes the running sums 50 and 95 and stops at 125, the third row.
std::shared_ptr<GiftVo> ConfigManager::GetRandomGiftVo(double qgl) const {
  // Every row after the first weighs (qgl + 1) times its gl.
  const double q = qgl + 1;
  auto weight = [&](size_t i) { return i == 0 ? giftVoAry[i]->gl : q * giftVoAry[i]->gl; };
  double total = 0;
  for (size_t i = 0; i < giftVoAry.size(); ++i) total += weight(i);
  const double r = Random::Get().Uniform(0, total);
  double sum = 0;
  for (size_t i = 0; i < giftVoAry.size(); ++i) {
    sum += weight(i);
    if (r < sum) return giftVoAry[i];
  }
  // Reached when no running sum exceeds the draw, as with an empty table; callers must allow for
  // null.
  return nullptr;
}

// Draws a skill in proportion to `gl`, then rolls its value. `type` has no part in which skill is
// drawn; it only goes into GetRandBuff.
std::shared_ptr<GameSkillVo> ConfigManager::GetRanGameSkillVo(int type) const {
  auto skill = std::make_shared<GameSkillVo>();
  // Summed in 64 bits so that many int weights cannot overflow; getRandomSkin does the same.
  int64_t total = 0;
  for (const auto& row : skillVoAry) total += row->gl;
  const int64_t a = Random::Get().Range(0, total);
  int64_t sum = 0;
  for (const auto& row : skillVoAry) {
    sum += row->gl;
    // Strictly greater, so each row gets exactly `gl` of the numbers: with 10, 30, 60 the first
    // row owns 0 to 9, and 10 already belongs to the second. A row of weight 0 is never picked.
    if (sum > a) {
      skill->skillVo = row;
      break;
    }
  }
  // The returned object is never null, but its skillVo stays unset when no row was picked, and
  // then there is nothing to roll a value from.
  if (skill->skillVo) skill->skillval = DataTool::GetRandBuff(type, *skill->skillVo);
  return skill;
}

std::shared_ptr<BuildSkinVo> ConfigManager::getRandomSkin() const {
  int64_t total = 0;
  for (const auto& row : buildSkinVoAry) {
    if (row->weight != 0) total += row->weight;
  }
  // With no weights to draw by, the second row of the table is the fixed answer, without using a
  // random number; a table of fewer than two rows gives null.
  if (total == 0) return buildSkinVoAry.size() > 1 ? buildSkinVoAry[1] : nullptr;
  const int64_t a = Random::Get().Range(0, total);
  int64_t sum = 0;
  for (const auto& row : buildSkinVoAry) {
    if (row->weight == 0) continue;
    sum += row->weight;
    if (a < sum) return row;
  }
  return nullptr;
}

std::vector<std::shared_ptr<Travel_eventVo>> ConfigManager::GetTreventVo2Ary() const {
  // Two different rows cannot be had here, so the caller gets a list of one or none and must check
  // its size.
  if (treventVoAry.size() < 2) return treventVoAry;
  const auto count = static_cast<int64_t>(treventVoAry.size());
  // The second draw skips the index already drawn: uniform over the other rows.
  const auto first = Random::Get().Range(0, count);
  // With 5 rows and first = 2, this draws 0 to 3: 0 and 1 stand, while 2 and 3 become 3 and 4. One
  // draw is always enough, with no retry on a repeat.
  auto second = Random::Get().Range(0, count - 1);
  if (second >= first) ++second;
  return {treventVoAry[static_cast<size_t>(first)], treventVoAry[static_cast<size_t>(second)]};
}
