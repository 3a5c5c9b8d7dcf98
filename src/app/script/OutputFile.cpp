/*
 * Guards and performs whole-file text output. The path is resolved and compared with the save
 * folder before the file is opened, because opening truncates it.
 */
#include "app/script/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "save/DiskSaveStorage.h"
#include "save/LocalManager.h"

bool IsSaveFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Resolves links and ".." in the part of the path that exists, so another spelling of the save
  // folder is recognised and a file not yet created still works.
  const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
  const fs::path folder = fs::weakly_canonical(fs::absolute(DefaultDataFolder(), ec), ec);
  if (file.parent_path() != folder) return false;
  const std::string name = file.filename().string();
  // A prefix match, so a name that adds a suffix to a save file's name is refused too.
  for (const char* save : {LocalManager::kMainFile, LocalManager::kTimeFile})
    if (name.rfind(save, 0) == 0) return true;
  return false;
}

bool WriteOutputFile(const std::string& path, const std::string& text, std::string* error) {
  if (IsSaveFile(path)) {
    *error = "will not write over the save file " + path;
    return false;
  }
  // Cleared so the message cannot quote an older, unrelated error.
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (out) out.close();
  if (!out) {
    *error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return false;
  }
  return true;
}
