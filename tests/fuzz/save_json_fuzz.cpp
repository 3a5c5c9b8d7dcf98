// Any text as a decrypted main save, straight into readData: the key map, every mirror
// reader, the parse into a fresh state, and a write that must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSave.h"
#include "save/AESTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    // readData itself, on a store with no files.
    MemoryStorage none;
    LocalManager store(std::make_unique<fuzzsave::SharedStorage>(none));
    store.setLogSink([](const std::string&) {});
    store.readData(text);
  }
  MemoryStorage files;
  files.files["gamejm.json"] = AESTool::RST_AesEncrypt_Base64(text, fuzzsave::kKey).value_or("");
  fuzzsave::ReadWriteReadBack(files);
  return 0;
}
