#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>

// The records the save files keep: the keys of the main save in the order it writes them, then
// the time save.
enum class SaveRecord {
  Base,
  One,
  Pet,
  PetGold,
  Chengjiu,
  Skin,
  MinGame,
  Fish,
  Zaixian,
  Roleskin,
  Gk,
  Wo,
  PetZuan,
  PetQuan,
  Gift,
  Shop,
  Time,
  Count
};

// The records changed since the save store last wrote them. A change through the rules (or a
// view's own change) marks its records due, and the store writes them by the next frame. A
// production tick marks its records produced instead: they go along with the next due write,
// and the production pace makes them due at most once a second.
class SaveMarks {
 public:
  using Set = std::bitset<static_cast<size_t>(SaveRecord::Count)>;

  void mark(SaveRecord record) { due_.set(Index(record)); }
  void mark(std::initializer_list<SaveRecord> records) {
    for (SaveRecord r : records) mark(r);
  }
  void markProduced(std::initializer_list<SaveRecord> records) {
    for (SaveRecord r : records) produced_.set(Index(r));
  }
  bool anyDue() const { return due_.any(); }
  bool anyProduced() const { return produced_.any(); }
  bool isDue(SaveRecord record) const { return due_.test(Index(record)); }
  // The production pace: what production changed becomes due.
  void promoteProduced() {
    due_ |= produced_;
    produced_.reset();
  }
  // What the next write carries (nothing when nothing is due: produced records wait for
  // their pace); the marks are cleared.
  Set take() {
    if (due_.none()) return {};
    Set out = due_ | produced_;
    due_.reset();
    produced_.reset();
    return out;
  }
  static constexpr size_t Index(SaveRecord record) { return static_cast<size_t>(record); }

 private:
  Set due_;
  Set produced_;
};
