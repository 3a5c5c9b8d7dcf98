#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/state/SaveStore.h"

// A save store that only records what it was asked: which mirrors were refreshed (by name,
// e.g. "savePetData") and, in `calls`, every call in order.
class RecordingSaveStore final : public SaveStore {
 public:
  void saveBaseData() override { Note("saveBaseData"); }
  void saveTimeData() override { Note("saveTimeData"); }
  void saveMinGameData(const GameMinGameVo&) override { Note("saveMinGameData"); }
  void savePetData(const GamePetVoList&) override { Note("savePetData"); }
  void saveChengjiuData(const GameChengjiuVoList&) override { Note("saveChengjiuData"); }
  void saveSkinData(const GameBuildSkinVoList&) override { Note("saveSkinData"); }
  void saveFishData(const GameFishVoList&) override { Note("saveFishData"); }
  void saveZaixianData(const GameZaixianVoList&) override { Note("saveZaixianData"); }
  void saveRoleskinData(const GameRoleskinVoList&) override { Note("saveRoleskinData"); }
  void saveGKData(const GameGkVoList&) override { Note("saveGKData"); }
  void saveWoData(const GameWoVoList&) override { Note("saveWoData"); }
  void saveGiftData(const GameGiftVoList&) override { Note("saveGiftData"); }
  void saveShopData(const GameShopVoArray&) override { Note("saveShopData"); }
  void saveOneData(const TextMap&) override { Note("saveOneData"); }
  void savePetGoldData(const GoldMap&) override { Note("savePetGoldData"); }
  void savePetZuanData(const FractionMap&) override { Note("savePetZuanData"); }
  void savePetQuanData(const FractionMap&) override { Note("savePetQuanData"); }
  void saveData() override {
    Note("saveData");
    ++saveDataCalls;
  }
  void writeTimeData() override {
    Note("writeTimeData");
    ++writeTimeCalls;
  }
  void clearData() override { Note("clearData"); }
  // A mark is noted as the refresh of each record it names, then the write it asks for.
  void marked(std::initializer_list<SaveRecord> records) override {
    for (SaveRecord r : records) Note(kRefreshNames[SaveMarks::Index(r)]);
    saveData();
  }

  // How often a mirror was refreshed.
  int Count(const std::string& name) const {
    // Uses find() because operator[] would insert the name and cannot be called on a const map.
    auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
  }
  // True when `mirror` was refreshed before the last saveData() call.
  bool RefreshedBeforeLastSave(const std::string& mirror) const;
  // With the log empty, RefreshedBeforeLastSave() returns false until saveData() is called again.
  void Clear() {
    calls.clear();
    counts.clear();
    saveDataCalls = 0;
    writeTimeCalls = 0;
  }

  static constexpr const char* kRefreshNames[] = {
      "saveBaseData", "saveOneData",     "savePetData",     "savePetGoldData", "saveChengjiuData",
      "saveSkinData", "saveMinGameData", "saveFishData",    "saveZaixianData", "saveRoleskinData",
      "saveGKData",   "saveWoData",      "savePetZuanData", "savePetQuanData", "saveGiftData",
      "saveShopData", "saveTimeData"};
  std::vector<std::string> calls;
  std::map<std::string, int> counts;
  int saveDataCalls = 0;
  int writeTimeCalls = 0;

 private:
  void Note(const std::string& name) {
    calls.push_back(name);
    // A name seen for the first time starts at 0, so this makes it 1.
    ++counts[name];
  }
};
