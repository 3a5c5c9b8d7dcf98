#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The kinds of field a scalar save record holds. Each kind names the field's type in the live
// state and in the save record, the value both start with, and how one becomes the other. The
// save layer gives each kind its JSON form (SaveJson.cpp). The records' field lists are in
// SaveRecords.h.
namespace savefield {

// A value kept as it is, in the state and in the save.
template <typename T>
struct Plain {
  using State = T;
  using Save = T;
  static constexpr T Initial(T v) { return v; }
  static constexpr T SaveInitial(T v) { return v; }
  static Save ToSave(const State& v) { return v; }
  static State ToState(const Save& v) { return v; }
};

struct Int : Plain<int> {};        // a whole number
struct Int64 : Plain<int64_t> {};  // a whole number that may pass 2^31 (gold)
struct Stamp : Plain<int64_t> {};  // a time stamp in seconds
struct Seconds : Plain<int> {};    // a count of seconds
struct Seconds64 : Plain<int64_t> {};
struct Boost : Plain<float> {};  // the food boost, 0..100
// A count absent from saves that never needed it: written only when not 0.
struct Count : Plain<int> {};

// A text a save may lack.
struct Text : Plain<std::optional<std::string>> {
  static State Initial(std::nullopt_t) { return std::nullopt; }
  static Save SaveInitial(std::nullopt_t) { return std::nullopt; }
};

// A list of N numbers in the state; a save may lack it or hold a shorter one, which is padded
// with zeros so every index the rules use exists.
template <size_t N>
struct Ints {
  using State = std::vector<int>;
  using Save = std::optional<std::vector<int>>;
  static State Initial(int) { return State(N, 0); }
  static Save SaveInitial(int) { return std::nullopt; }
  static Save ToSave(const State& v) { return v; }
  static State ToState(const Save& v) {
    State values = v.value_or(State{});
    if (values.size() < N) values.resize(N, 0);
    return values;
  }
};

// Names to numbers; a save may lack it (none).
struct IdMap {
  using State = std::map<std::string, int>;
  using Save = std::optional<State>;
  static State Initial(int) { return {}; }
  static Save SaveInitial(int) { return std::nullopt; }
  static Save ToSave(const State& v) { return v; }
  static State ToState(const Save& v) { return v.value_or(State{}); }
};

// Texts kept in the save as one text, '|' between them; absent when there are none.
struct Texts {
  using State = std::vector<std::string>;
  using Save = std::optional<std::string>;
  static State Initial(int) { return {}; }
  static Save SaveInitial(int) { return std::nullopt; }
  static Save ToSave(const State& v);
  static State ToState(const Save& v);
};

}  // namespace savefield
