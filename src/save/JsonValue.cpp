/*
 * Turns JSON values into text for messages and for the save; Quote goes through Dump, so both
 * escape a string alike.
 */
#include "save/JsonValue.h"

namespace savejson {

const char* TypeName(const Json& v) {
  if (v.is_number_integer() || v.is_number_float()) return "number out of range";
  return v.type_name();
}

std::string Dump(const nlohmann::ordered_json& v) {
  return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Quote(const std::string& text) { return Dump(nlohmann::ordered_json(text)); }

}  // namespace savejson
