/*
 * Reads a whole file as raw bytes, and replaces one by writing a sibling file and renaming it over
 * the target.
 */
#include "services/host/TextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

std::optional<std::string> TextFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // An empty file gives an empty string, which differs from the nullopt of a file that cannot be
  // opened.
  return text.str();
}

bool TextFile::Write(const std::string& path, const std::string& text, std::string* error) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Forces buffered bytes out now, so a full disk shows up before the rename replaces the old
    // file.
    if (out) out.flush();
    if (!out) {
      if (error) *error = path + ": " + std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    if (error) *error = path + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}
