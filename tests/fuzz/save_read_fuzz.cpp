// Any bytes as a save file, through the whole read path: Base64, decryption, the main or time
// save reader, the start-up parse into a fresh state, and a write that must read back the same.
//
// The first byte chooses the file (bit 0: the time save) and whether the harness encrypts the
// rest first (bit 1), so that most inputs get past the cipher's padding check and reach the
// JSON readers; without it the rest is the file's bytes as they are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSave.h"
#include "save/AESTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (mode & 2) bytes = AESTool::RST_AesEncrypt_Base64(bytes, fuzzsave::kKey).value_or("");
  MemoryStorage files;
  files.files[(mode & 1) ? "timejm.json" : "gamejm.json"] = bytes;
  fuzzsave::ReadWriteReadBack(files);
  return 0;
}
