#include "engine/art/AtlasManifest.h"

#include <set>

using nlohmann::json;

namespace {

// A style may name another style; keys of the nearer one win. Loops are an error.
bool ExpandStyle(const json& styles, const json& entry, json* out, std::string* error,
                 std::set<std::string>& seen) {
  json base = json::object();
  if (auto it = entry.find("style"); it != entry.end()) {
    if (!it->is_string()) {
      *error = "'style' must be a text";
      return false;
    }
    std::string name = it->get<std::string>();
    if (!seen.insert(name).second) {
      *error = "style '" + name + "' refers to itself";
      return false;
    }
    auto st = styles.find(name);
    if (st == styles.end() || !st->is_object()) {
      *error = "unknown style '" + name + "'";
      return false;
    }
    if (!ExpandStyle(styles, *st, &base, error, seen)) return false;
  }
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (it.key() != "style") base[it.key()] = it.value();
  }
  *out = std::move(base);
  return true;
}

}  // namespace

std::optional<AtlasManifest> AtlasManifest::Parse(const std::string& text, const std::string& where,
                                                  std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<AtlasManifest> {
    if (error) *error = where + ": " + why;
    return std::nullopt;
  };
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  AtlasManifest m;
  if (!doc.contains("atlas") || !doc["atlas"].is_string()) return fail("'atlas' name missing");
  m.atlas = doc["atlas"].get<std::string>();
  const json styles = doc.value("styles", json::object());
  if (!styles.is_object()) return fail("'styles' must be an object");

  if (auto it = doc.find("sheets"); it != doc.end()) {
    if (!it->is_object()) return fail("'sheets' must be an object");
    for (auto s = it->begin(); s != it->end(); ++s) {
      if (!s.value().is_string()) return fail("sheet '" + s.key() + "' must be a path");
      m.sheets[s.key()] = s.value().get<std::string>();
    }
  }

  const json sprites = doc.value("sprites", json::object());
  if (!sprites.is_object()) return fail("'sprites' must be an object");
  for (auto it = sprites.begin(); it != sprites.end(); ++it) {
    const std::string& name = it.key();
    if (!it.value().is_object()) return fail("sprite '" + name + "' must be an object");
    SpriteEntry entry;
    std::string why;
    std::set<std::string> seen;
    json merged;
    if (!ExpandStyle(styles, it.value(), &merged, &why, seen)) {
      return fail("sprite '" + name + "': " + why);
    }
    if (merged.contains("sheet")) {
      if (!merged["sheet"].is_string() || !m.sheets.count(merged["sheet"].get<std::string>())) {
        return fail("sprite '" + name + "': unknown sheet");
      }
      entry.sheet = merged["sheet"].get<std::string>();
      const json& r = merged.value("rect", json());
      if (!r.is_array() || r.size() != 4) return fail("sprite '" + name + "': 'rect' must be [x, y, w, h]");
      for (const auto& v : r) {
        if (!v.is_number_integer()) return fail("sprite '" + name + "': 'rect' must hold whole numbers");
      }
      entry.x = r[0].get<int>();
      entry.y = r[1].get<int>();
      entry.w = r[2].get<int>();
      entry.h = r[3].get<int>();
      if (entry.w <= 0 || entry.h <= 0 || entry.x < 0 || entry.y < 0) {
        return fail("sprite '" + name + "': empty or negative 'rect'");
      }
      if (auto sz = merged.find("size"); sz != merged.end() && sz->is_array() && sz->size() == 2) {
        entry.nativeWidth = (*sz)[0].get<float>();
        entry.nativeHeight = (*sz)[1].get<float>();
      }
    } else {
      entry.recipe = std::move(merged);
    }
    m.sprites.emplace(name, std::move(entry));
  }

  if (auto it = doc.find("patterns"); it != doc.end()) {
    if (!it->is_array()) return fail("'patterns' must be a list");
    for (const auto& p : *it) {
      if (!p.is_object() || !p.contains("match") || !p["match"].is_string()) {
        return fail("a pattern needs a 'match' text");
      }
      std::string match = p["match"].get<std::string>();
      size_t star = match.find('*');
      if (star == std::string::npos || match.find('*', star + 1) != std::string::npos) {
        return fail("pattern '" + match + "' must hold exactly one '*'");
      }
      Pattern pattern;
      pattern.prefix = match.substr(0, star);
      pattern.suffix = match.substr(star + 1);
      json body = p;
      body.erase("match");
      std::string why;
      std::set<std::string> seen;
      if (!ExpandStyle(styles, body, &pattern.recipe, &why, seen)) {
        return fail("pattern '" + match + "': " + why);
      }
      m.patterns.push_back(std::move(pattern));
    }
  }
  return m;
}

std::optional<json> AtlasManifest::PatternRecipe(const std::string& name) const {
  for (const auto& p : patterns) {
    if (name.size() < p.prefix.size() + p.suffix.size()) continue;
    if (name.compare(0, p.prefix.size(), p.prefix) != 0) continue;
    if (name.compare(name.size() - p.suffix.size(), p.suffix.size(), p.suffix) != 0) continue;
    json recipe = p.recipe;
    recipe["1"] = name.substr(p.prefix.size(), name.size() - p.prefix.size() - p.suffix.size());
    return recipe;
  }
  return std::nullopt;
}
