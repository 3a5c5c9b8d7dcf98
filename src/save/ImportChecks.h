#pragma once

#include <cstddef>
#include <string>

class ConfigManager;
class LocalManager;

// What an import refuses in a main save that reads whole: what the game itself never stores.
// A line carries a checksum, not a signature: anyone can make one, so what it brings is held
// to the game's own limits before it replaces the player's save.
namespace savetransfer {

// The longest player id the game keeps (characters).
inline constexpr size_t kMaxPlayerIdLength = 64;

// Why the save `read` (a reader that has parsed the main save text) cannot be imported, for the
// player; "" when it can. With `tables` holding pets, every pet must be a kind they know.
std::string ImportRefusal(const LocalManager& read, const ConfigManager* tables);

}  // namespace savetransfer
