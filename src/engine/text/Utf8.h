#pragma once

#include <cstdint>
#include <string>
#include <vector>

// UTF-8 to code points and back; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
void AppendUtf8(std::string& out, uint32_t codePoint);
