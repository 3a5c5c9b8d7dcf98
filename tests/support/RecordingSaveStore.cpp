/*
 * Finds the newest "saveData" in the call log, then searches the entries before it for the
 * mirror's name.
 */
#include "support/RecordingSaveStore.h"

bool RecordingSaveStore::RefreshedBeforeLastSave(const std::string& mirror) const {
  size_t lastSave = calls.size();
  for (size_t i = calls.size(); i-- > 0;) {
    if (calls[i] == "saveData") {
      lastSave = i;
      break;
    }
  }
  if (lastSave == calls.size()) return false;
  // With calls savePetData, saveData, saveShopData, lastSave is 1: savePetData gives true,
  // saveShopData false.
  for (size_t i = 0; i < lastSave; ++i) {
    if (calls[i] == mirror) return true;
  }
  return false;
}
