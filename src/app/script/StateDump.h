#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The player's state as plain, readable JSON: the main save's records under the save's own
// keys ("base_key", "pet_key", "wo_key", "gift_key", ...), each as the JSON object or list the
// save stores (not as a string holding JSON), and the time save's record under "time".
// Built from the live state through the save store's own mirrors, so it holds exactly what a
// save written now would hold, decrypted. It carries no key or other setting.
nlohmann::ordered_json BuildStateDump();

// The dump pretty-printed (two spaces, a final line break). Byte-identical for equal states.
std::string StateDumpText();

// Writes the dump to `path`; false with the reason in `error`.
bool WriteStateDump(const std::string& path, std::string* error);
