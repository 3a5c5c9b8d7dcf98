#pragma once

#include <initializer_list>

#include "core/state/GameCollections.h"
#include "core/state/SaveMarks.h"

class GameMinGameVo;

// The save store as the rules and features see it. Each save…Data call refreshes one in-memory
// mirror from the live state; saveData() writes the main save from all mirrors and
// writeTimeData() the time save. Rules and views do not call these: they mark what changed
// on the state (GameManager::markChanged) and flush() refreshes and writes what is marked.
// The save layer's LocalManager implements it.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  virtual void saveBaseData() = 0;
  virtual void saveTimeData() = 0;
  virtual void saveMinGameData(const GameMinGameVo& vo) = 0;
  virtual void savePetData(const GamePetVoList& list) = 0;
  virtual void saveChengjiuData(const GameChengjiuVoList& list) = 0;
  virtual void saveSkinData(const GameBuildSkinVoList& list) = 0;
  virtual void saveFishData(const GameFishVoList& list) = 0;
  virtual void saveZaixianData(const GameZaixianVoList& list) = 0;
  virtual void saveRoleskinData(const GameRoleskinVoList& list) = 0;
  virtual void saveGKData(const GameGkVoList& list) = 0;
  virtual void saveWoData(const GameWoVoList& list) = 0;
  virtual void saveGiftData(const GameGiftVoList& list) = 0;
  virtual void saveShopData(const GameShopVoArray& array) = 0;
  virtual void saveOneData(const TextMap& map) = 0;
  virtual void savePetGoldData(const GoldMap& map) = 0;
  virtual void savePetZuanData(const FractionMap& map) = 0;
  virtual void savePetQuanData(const FractionMap& map) = 0;

  virtual void saveData() = 0;
  virtual void writeTimeData() = 0;
  // Empties both save files (a developer control; the live state is left alone).
  virtual void clearData() = 0;
  // Stores that coalesce writes do the due write here; the app loop calls it once a frame and
  // at exit. False when a due write failed.
  virtual bool flush() { return true; }
  // The state marked `records` changed (GameManager::markChanged); the next flush writes them.
  // Stores that take the marks at flush need not listen.
  virtual void marked(std::initializer_list<SaveRecord>) {}
};

// The store GameManager starts with: remembers and writes nothing.
class NullSaveStore final : public SaveStore {
 public:
  void saveBaseData() override {}
  void saveTimeData() override {}
  void saveMinGameData(const GameMinGameVo&) override {}
  void savePetData(const GamePetVoList&) override {}
  void saveChengjiuData(const GameChengjiuVoList&) override {}
  void saveSkinData(const GameBuildSkinVoList&) override {}
  void saveFishData(const GameFishVoList&) override {}
  void saveZaixianData(const GameZaixianVoList&) override {}
  void saveRoleskinData(const GameRoleskinVoList&) override {}
  void saveGKData(const GameGkVoList&) override {}
  void saveWoData(const GameWoVoList&) override {}
  void saveGiftData(const GameGiftVoList&) override {}
  void saveShopData(const GameShopVoArray&) override {}
  void saveOneData(const TextMap&) override {}
  void savePetGoldData(const GoldMap&) override {}
  void savePetZuanData(const FractionMap&) override {}
  void savePetQuanData(const FractionMap&) override {}
  void saveData() override {}
  void writeTimeData() override {}
  void clearData() override {}
};
