#pragma once

#include <bitset>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/state/GameCollections.h"
#include "core/state/SaveMarks.h"
#include "core/state/SaveRecords.h"
#include "core/state/SaveStore.h"
#include "save/EncryptedSaveFile.h"
#include "save/HostFileSystem.h"
#include "save/SaveDataMap.h"
#include "save/SaveLog.h"
#include "save/SaveStorage.h"

// Keeps the player state between runs: one mirror (a plain save record) per part of the state,
// refreshed from GameManager on request, written together as the encrypted main save; the
// time data in its own small file.
//
// Writes are coalesced: saveData() only marks the main save as due, and flush() (once a frame,
// and at exit) writes it, once, from the mirrors as they are then. Each mirror's JSON text is
// rebuilt only after its refresh call, so a write costs the parts that changed.
class LocalManager final : public SaveStore {
 public:
  static constexpr const char* kMainFile = "gamejm.json";
  static constexpr const char* kTimeFile = "timejm.json";
  // Dated generations of the main save kept besides its backup (one a day of play).
  static constexpr size_t kGenerations = 3;

  // The keys of the main save, in the order saveData() sets them.
  enum Key {
    kBase,
    kOne,
    kPet,
    kPetGold,
    kChengjiu,
    kSkin,
    kMinGame,
    kFish,
    kZaixian,
    kRoleskin,
    kGk,
    kWo,
    kPetZuan,
    kPetQuan,
    kGift,
    kShop,
    kKeyCount
  };
  static const char* KeyName(Key key);

  // Files for the platform type in force (GameManager::platformType), found on first use:
  // ordinary files in the persistent data folder, or the host file system on "Douyin".
  LocalManager();
  // Files kept in `storage`.
  explicit LocalManager(std::unique_ptr<SaveStorage> storage);
  ~LocalManager() override;

  // Where problems with the files are reported (stderr when unset).
  void setLogSink(SaveLogSink sink) { log_ = std::move(sink); }
  // The key text; the "save_key" setting unless set here.
  void setKey(std::string key) { key_ = std::move(key); }
  // The host file system used on "Douyin" (a folder-backed stand-in unless set).
  void setHostFileSystem(std::unique_ptr<HostFileSystem> host);

  // --- Refresh a mirror (memory only) ---
  void saveBaseData() override;
  void saveTimeData() override;
  void saveMinGameData(const GameMinGameVo& vo) override;
  void savePetData(const GamePetVoList& list) override;
  void saveChengjiuData(const GameChengjiuVoList& list) override;
  void saveSkinData(const GameBuildSkinVoList& list) override;
  void saveFishData(const GameFishVoList& list) override;
  void saveZaixianData(const GameZaixianVoList& list) override;
  void saveRoleskinData(const GameRoleskinVoList& list) override;
  void saveGKData(const GameGkVoList& list) override;
  void saveWoData(const GameWoVoList& list) override;
  void saveGiftData(const GameGiftVoList& list) override;
  void saveShopData(const GameShopVoArray& array) override;
  void saveOneData(const TextMap& map) override;
  void savePetGoldData(const GoldMap& map) override;
  void savePetZuanData(const FractionMap& map) override;
  void savePetQuanData(const FractionMap& map) override;

  // --- Write and read ---
  // Marks the main save as due; flush() writes it.
  void saveData() override;
  // Refreshes the records the state marked changed (GameManager::markChanged) and writes the
  // main save when one of them is in it or saveData() was called since the last write; then
  // the time save when it was marked. Once a frame.
  bool flush() override;
  // Writes the main save from all mirrors now. False when the write failed (logged; it stays
  // due, so the next flush tries again).
  bool flushNow();
  // Writes the main save now from the state as it is, with what production left waiting (an
  // export carries what the player sees). False when the write failed.
  bool writeCurrent();
  // A write is due: saveData() was called or the state marked a record since the last flush.
  bool hasPendingWrite() const;
  // The last write of each save file went through.
  bool lastWritesOk() const { return !mainFile_.failing() && !timeFile_.failing(); }
  // Why the last writes failed, one line ("" when they did not).
  std::string writeProblems() const;
  // Writes the time save from the time mirror now (an empty file when there is none).
  void writeTimeData() override;
  // Writes `text` as it stands to the main save (isData) or the time save.
  bool writeData(const std::string& text, bool isData);
  // Reads, decrypts and parses the main save into the mirrors (the backup when the save
  // cannot be used). After a partly readable save or the backup, the main save is due, so
  // the first flush leaves a whole, good file.
  void ReadData();
  // What readData made of a text.
  struct ReadResult {
    bool usable = false;                // a JSON object of texts
    std::vector<std::string> problems;  // keys or parts skipped
    // The JSON object of the keys with problems as the text held them ("" when none).
    std::string damaged;
  };
  // Parses a decrypted main save text into saveDataMap and the mirrors. A text that is not a
  // JSON object leaves an empty saveDataMap and the mirrors alone; a key whose text cannot
  // be read leaves its mirror alone, is dropped from saveDataMap (the next write does not
  // carry the damage on) and the other keys load.
  ReadResult readData(const std::string& json);
  // Reads, decrypts and parses the time save into the time mirror.
  void ReadTimeData();
  // Empties saveDataMap and writes it as the main save; empties the time save. The live state
  // and the mirrors stay; the next write writes every mirror again.
  void clearData() override;

  // --- Parse into GameManager ---
  void parseWoData();
  void parsePetData();
  void parseChengjiuData();
  void parseSkinData();
  void parseFishData();
  void parseZaixianData();
  void parseRoleskinData();
  void parseGkData();
  void parseGiftData();
  void parseOneData();
  void parsePetGoldData();
  void parsePetZuanData();
  void parsePetQuanData();
  void parseShopData();
  void parseBaseData();
  void parseMinGameData();
  void parseTimeData();

  // The start-up: both saves read and parsed in their fixed order (nests before the base
  // record and the pets), the time save applied, then the heartbeat written.
  void loadAtStartup();

  // --- The mirrors, read-only ---
  const std::optional<SaveBaseVo>& savebaseVo() const { return savebaseVo_; }
  const std::optional<SaveTimeVo>& saveTimeVo() const { return saveTimeVo_; }
  const std::optional<SaveGameMinGameVo>& saveGameMinGameVo() const { return saveGameMinGameVo_; }
  const TextMap& saveOneMap() const { return saveOneMap_; }
  const std::vector<SaveGamePetVo>& saveGamePetVoAry() const { return saveGamePetVoAry_; }
  const GoldMap& savePetGoldMap() const { return savePetGoldMap_; }
  const std::vector<SaveGameChengjiuVo>& saveGameChengjiuVoAry() const {
    return saveGameChengjiuVoAry_;
  }
  const std::vector<SaveGameBuildSkinVo>& saveGameBuildSkinVoAry() const {
    return saveGameBuildSkinVoAry_;
  }
  const std::vector<SaveGameFishVo>& saveGameFishVoAry() const { return saveGameFishVoAry_; }
  const std::vector<SaveGameZaixianVo>& saveGameZaixianVoAry() const {
    return saveGameZaixianVoAry_;
  }
  const std::vector<SaveGameRoleskinVo>& saveGameRoleskinVoAry() const {
    return saveGameRoleskinVoAry_;
  }
  const std::vector<SaveGameGkVo>& saveGameGKVoAry() const { return saveGameGKVoAry_; }
  const std::vector<SaveGameWoVo>& saveGameWoVoAry() const { return saveGameWoVoAry_; }
  const FractionMap& savePetZuanMap() const { return savePetZuanMap_; }
  const FractionMap& savePetQuanMap() const { return savePetQuanMap_; }
  const std::vector<SaveGameGiftVo>& saveGameGiftVoAry() const { return saveGameGiftVoAry_; }
  const std::vector<std::optional<SaveGameShopVo>>& saveGameShopVoAry() const {
    return saveGameShopVoAry_;
  }
  const SaveDataMap& saveDataMap() const { return saveDataMap_; }

  // The JSON text of one mirror as the next write would store it ("" for an absent record).
  std::string mirrorText(Key key) const;
  // The files and the key, for carrying the save to another device.
  SaveStorage& files() { return storage(); }
  std::string saveKey() const { return key(); }
  // After the save files were replaced from outside (an import): nothing of the live state is
  // written any more in this run, so the next start reads the new files.
  void holdWrites() { held_ = true; }
  bool writesHeld() const { return held_; }

  // Where the save files are, for the log.
  std::string mainPath();
  std::string timePath();

 private:
  SaveStorage& storage();
  std::string key() const;
  void log(const std::string& message) const;
  void markDirty(Key key) { dirty_.set(key); }
  // Refreshes the mirror of `record` from the live state.
  void refresh(SaveRecord record);
  // Parses one key's text into its mirror; false when the text could not be read.
  bool readKey(Key key, const std::string& text, std::vector<std::string>& problems,
               nlohmann::ordered_json& damaged);

  std::unique_ptr<SaveStorage> storage_;
  std::unique_ptr<HostFileSystem> host_;
  std::optional<std::string> key_;
  SaveLogSink log_;
  EncryptedSaveFile mainFile_;
  EncryptedSaveFile timeFile_;
  std::bitset<kKeyCount> dirty_;
  bool pending_ = false;
  bool lastWriteFailed_ = false;
  bool held_ = false;

  std::optional<SaveBaseVo> savebaseVo_;
  std::optional<SaveTimeVo> saveTimeVo_;
  std::optional<SaveGameMinGameVo> saveGameMinGameVo_;
  TextMap saveOneMap_;
  std::vector<SaveGamePetVo> saveGamePetVoAry_;
  GoldMap savePetGoldMap_;
  std::vector<SaveGameChengjiuVo> saveGameChengjiuVoAry_;
  std::vector<SaveGameBuildSkinVo> saveGameBuildSkinVoAry_;
  std::vector<SaveGameFishVo> saveGameFishVoAry_;
  std::vector<SaveGameZaixianVo> saveGameZaixianVoAry_;
  std::vector<SaveGameRoleskinVo> saveGameRoleskinVoAry_;
  std::vector<SaveGameGkVo> saveGameGKVoAry_;
  std::vector<SaveGameWoVo> saveGameWoVoAry_;
  FractionMap savePetZuanMap_;
  FractionMap savePetQuanMap_;
  std::vector<SaveGameGiftVo> saveGameGiftVoAry_;
  std::vector<std::optional<SaveGameShopVo>> saveGameShopVoAry_ =
      std::vector<std::optional<SaveGameShopVo>>(6);
  SaveDataMap saveDataMap_;
};
