/*
 * Reads an atlas manifest from JSON text and checks its structure before images are loaded. Parse
 * takes the sheets first, because sprites name them, then merges each sprite and pattern with its
 * chain of styles. The first structural error stops it, so a caller gets a whole manifest or none.
 * PatternRecipe is used afterwards, to turn a name that fits a pattern into a recipe holding the
 * matched parts; such recipes still have their "$" references unresolved.
 */
#include "engine/art/AtlasManifest.h"

#include <set>

using nlohmann::json;

namespace {

// A style may name another style; keys of the nearer one win. Loops are an error.
bool ExpandStyle(const json& styles, const json& entry, json* out, std::string* error,
                 std::set<std::string>& seen) {
  // Fills `base` from the far end of the style chain, then lays the entry's keys over it. Values
  // are replaced whole, not merged: an entry with its own 'layers' loses the style's list. If a
  // style has radius 2 and size [20, 20] and the entry has radius 4, the result is radius 4 and
  // size [20, 20].
  json base = json::object();
  if (auto it = entry.find("style"); it != entry.end()) {
    if (!it->is_string()) {
      *error = "'style' must be a text";
      return false;
    }
    std::string name = it->get<std::string>();
    // Holds the styles already visited in this chain, so a → b → a fails at the second a instead
    // of recursing without end.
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
    // 'style' has done its work and must not end up in the recipe.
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
  // With false as the third argument a syntax error gives a discarded value instead of an
  // exception.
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
    // Fresh for each sprite: a shared set would report a loop as soon as two sprites used the same
    // style.
    std::set<std::string> seen;
    json merged;
    if (!ExpandStyle(styles, it.value(), &merged, &why, seen)) {
      return fail("sprite '" + name + "': " + why);
    }
    // Read before the split below, because sheet regions and generated pictures can both have a
    // border, and because the recipe branch moves `merged` away.
    if (auto b = merged.find("border"); b != merged.end()) {
      if (!b->is_array() || b->size() != 4)
        return fail("sprite '" + name + "': 'border' must be [l, b, r, t]");
      for (size_t i = 0; i < 4; ++i) {
        if (!(*b)[i].is_number()) return fail("sprite '" + name + "': 'border' must hold numbers");
        entry.border[i] = (*b)[i].get<float>();
      }
    }
    // 'sheet' decides the kind of sprite: with it the entry is a region, without it all merged
    // keys become a recipe.
    if (merged.contains("sheet")) {
      if (!merged["sheet"].is_string() || !m.sheets.count(merged["sheet"].get<std::string>())) {
        return fail("sprite '" + name + "': unknown sheet");
      }
      entry.sheet = merged["sheet"].get<std::string>();
      const json& r = merged.value("rect", json());
      if (!r.is_array() || r.size() != 4)
        return fail("sprite '" + name + "': 'rect' must be [x, y, w, h]");
      for (const auto& v : r) {
        // Regions are counted in whole pixels, so 10.5 is refused, not rounded.
        if (!v.is_number_integer())
          return fail("sprite '" + name + "': 'rect' must hold whole numbers");
      }
      entry.x = r[0].get<int>();
      entry.y = r[1].get<int>();
      entry.w = r[2].get<int>();
      entry.h = r[3].get<int>();
      if (entry.w <= 0 || entry.h <= 0 || entry.x < 0 || entry.y < 0) {
        return fail("sprite '" + name + "': empty or negative 'rect'");
      }
      // Optional: without a pair here the native size is left unset, and the atlas builder uses
      // the region's pixel size.
      if (auto sz = merged.find("size"); sz != merged.end() && sz->is_array() && sz->size() == 2) {
        entry.nativeWidth = (*sz)[0].get<float>();
        entry.nativeHeight = (*sz)[1].get<float>();
      }
    } else {
      // The recipe's size and layers are not checked here but when the sprite is built, so a
      // mistake there costs one sprite, not the whole manifest.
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
      if (match.find('*') == std::string::npos) {
        return fail("pattern '" + match + "' holds no '*'");
      }
      Pattern pattern;
      pattern.match = match;
      json body = p;
      // 'match' only selects names, so it is removed before the rest becomes the recipe.
      body.erase("match");
      std::string why;
      std::set<std::string> seen;
      if (!ExpandStyle(styles, body, &pattern.recipe, &why, seen)) {
        return fail("pattern '" + match + "': " + why);
      }
      // List order is kept because the first pattern that fits wins; narrow patterns belong before
      // broad ones.
      m.patterns.push_back(std::move(pattern));
    }
  }
  return m;
}

namespace {
// Matches `name` against `pattern` ('*' = one or more characters, earliest split first) and
// collects the parts the stars matched.
bool Match(const std::string& pattern, size_t pi, const std::string& name, size_t ni,
           std::vector<std::string>& parts) {
  // Succeeds only if pattern and name end together, so a partial match does not count.
  if (pi == pattern.size()) return ni == name.size();
  if (pattern[pi] != '*') {
    return ni < name.size() && pattern[pi] == name[ni] &&
           Match(pattern, pi + 1, name, ni + 1, parts);
  }
  // Tries the shortest piece first and lengthens it when the rest does not fit: "*_*" on "a_b_c"
  // gives "a" and "b_c". A star needs at least one character, so "a_*" does not match "a_".
  for (size_t end = ni + 1; end <= name.size(); ++end) {
    parts.push_back(name.substr(ni, end - ni));
    if (Match(pattern, pi + 1, name, end, parts)) return true;
    // Takes back the failed attempt, so `parts` holds one piece for each star on success.
    parts.pop_back();
  }
  return false;
}
}  // namespace

std::optional<json> AtlasManifest::PatternRecipe(const std::string& name) const {
  for (const auto& p : patterns) {
    std::vector<std::string> parts;
    if (!Match(p.match, 0, name, 0, parts)) continue;
    json recipe = p.recipe;
    // The pieces are stored as texts under "1", "2" and so on, where "$1" finds them: "unit_*_*"
    // with "unit_1001_2" sets "1" to "1001" and "2" to "2". A key of the same name in the pattern
    // is overwritten.
    for (size_t i = 0; i < parts.size(); ++i) recipe[std::to_string(i + 1)] = parts[i];
    return recipe;
  }
  return std::nullopt;
}
