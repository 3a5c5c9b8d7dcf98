#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// Careful readers of save JSON. Every reader takes the JSON value and the place to fill; it
// fills it only when the value has the right type and fits, and otherwise leaves it as it was
// and reports a problem. Null reads as "absent" where a field may be null.
namespace savejson {

using Json = nlohmann::json;

// What went wrong while reading one save text, as "where: what" lines.
class Problems {
 public:
  void add(const std::string& where, const std::string& what) {
    lines_.push_back(where + ": " + what);
  }
  bool empty() const { return lines_.empty(); }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

const char* TypeName(const Json& v);

// A whole number of type T: a JSON integer, or a floating-point number with no fraction
// (other writers store 5 as 5.0), inside T's range.
template <typename T>
bool ReadInt(const Json& v, T& out) {
  static_assert(std::is_integral_v<T>);
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(u);
      return true;
    }
    const auto i = v.get<int64_t>();
    if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        i > static_cast<int64_t>(std::numeric_limits<T>::max())) {
      return false;
    }
    out = static_cast<T>(i);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The bounds are exact powers of two for 32- and 64-bit types.
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    const double hi = -lo;
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d >= hi) return false;
    out = static_cast<T>(d);
    return true;
  }
  return false;
}

// A finite number of type T (float or double) inside T's range. A number that rounds to T's
// largest value counts as inside: the shortest text of the largest float ("3.4028235e+38")
// reads as a double just above it.
template <typename T>
bool ReadReal(const Json& v, T& out) {
  static_assert(std::is_floating_point_v<T>);
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return false;
  const double max = static_cast<double>(std::numeric_limits<T>::max());
  if (std::fabs(d) > max) {
    // Half a step past the largest value still rounds down to it.
    const double halfStep =
        (max - static_cast<double>(std::nextafter(std::numeric_limits<T>::max(), T(0)))) / 2;
    if (std::fabs(d) - max >= halfStep) return false;
    out = std::copysign(std::numeric_limits<T>::max(), static_cast<T>(d > 0 ? 1 : -1));
    return true;
  }
  out = static_cast<T>(d);
  return true;
}

// Reads one field of the object `obj` into `out` with `read(value, out)`. A missing or null
// field leaves `out` alone silently; a value `read` refuses leaves it alone and is reported.
template <typename T, typename Reader>
void Field(const Json& obj, const char* name, T& out, Reader read, const std::string& where,
           Problems& problems) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return;
  T value = out;
  if (read(*it, value)) {
    out = std::move(value);
  } else {
    problems.add(where + "." + name, std::string("unexpected ") + TypeName(*it));
  }
}

inline auto IntReader() {
  return [](const Json& v, auto& out) { return ReadInt(v, out); };
}
inline auto RealReader() {
  return [](const Json& v, auto& out) { return ReadReal(v, out); };
}
inline bool ReadText(const Json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}
inline bool ReadOptText(const Json& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
    return true;
  }
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

// An array whose every element `read` accepts; one bad element refuses the whole array.
template <typename T, typename Reader>
bool ReadArray(const Json& v, std::vector<T>& out, Reader read) {
  if (!v.is_array()) return false;
  std::vector<T> values;
  values.reserve(v.size());
  for (const auto& e : v) {
    T item{};
    if (!read(e, item)) return false;
    values.push_back(std::move(item));
  }
  out = std::move(values);
  return true;
}

// An object whose every value `read` accepts, as a map.
template <typename Map, typename Reader>
bool ReadObject(const Json& v, Map& out, Reader read) {
  if (!v.is_object()) return false;
  Map values;
  for (const auto& [key, value] : v.items()) {
    typename Map::mapped_type item{};
    if (!read(value, item)) return false;
    values[key] = std::move(item);
  }
  out = std::move(values);
  return true;
}

// Serialises JSON the same way every time: compact, UTF-8 as it stands, any invalid UTF-8
// replaced rather than thrown on.
std::string Dump(const nlohmann::ordered_json& v);
// The JSON string literal of `text` (quotes and escapes), as Dump would write it.
std::string Quote(const std::string& text);

}  // namespace savejson
