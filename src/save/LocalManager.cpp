/*
 * Carries the player state between the live GameManager and two encrypted files by way of mirrors,
 * plain save records held in memory. Going out, flush() takes the state's change marks, refreshes
 * the marked mirrors, turns the dirty ones into JSON text in saveDataMap_ and writes that map as
 * the main save. Coming in, ReadData() and ReadTimeData() fill the mirrors and the parse methods
 * copy them into the live state, so reading has to come before parsing. dirty_ tells which mirrors
 * need their text rebuilt, pending_ that a main write is due, and held_ keeps the write methods
 * off both files.
 */
#include "save/LocalManager.h"

#include "core/state/GameManager.h"
#include "core/state/GameVos.h"
#include "core/time/TimeTool.h"
#include "core/tools/OwedRewards.h"
#include "save/AESTool.h"
#include "save/DiskSaveStorage.h"
#include "save/LastingStorage.h"
#include "save/SaveJson.h"
#include "save/SaveTransfer.h"

namespace {

// Indexed by LocalManager::Key, so the names must stand in the order of that enum. The assertion
// below compares only the counts: two swapped names would still compile and store each part under
// the other's key.
constexpr const char* kKeyNames[] = {
    "base_key",    "one_key",     "pet_key",     "petGold_key",  "chengjiu_key", "skin_key",
    "mingame_key", "fish_key",    "zaixian_key", "roleskin_key", "gk_key",       "wo_key",
    "petZuan_key", "petQuan_key", "gift_key",    "shop_key",
};
static_assert(std::size(kKeyNames) == LocalManager::kKeyCount);
// The state's record marks name the main save's keys by their place.
static_assert(static_cast<int>(SaveRecord::Shop) == LocalManager::kShop &&
              static_cast<int>(SaveRecord::Time) == LocalManager::kKeyCount);

// The order readData parses the keys in.
constexpr LocalManager::Key kReadOrder[] = {
    LocalManager::kBase,     LocalManager::kPet,  LocalManager::kOne,  LocalManager::kPetGold,
    LocalManager::kChengjiu, LocalManager::kSkin, LocalManager::kFish, LocalManager::kZaixian,
    LocalManager::kRoleskin, LocalManager::kGk,   LocalManager::kWo,   LocalManager::kPetZuan,
    LocalManager::kPetQuan,  LocalManager::kGift, LocalManager::kShop, LocalManager::kMinGame,
};

// Rebuilds a whole mirror from a live list. Null entries are passed over, so places are not kept:
// a list of three with a null in the middle gives two records. Where the place matters, as in the
// shop, this cannot be used.
template <typename Out, typename List, typename Get>
void Mirror(std::vector<Out>& mirror, const List& list, Get get) {
  mirror.clear();
  mirror.reserve(list.size());
  for (const auto& item : list) {
    if (item) mirror.push_back(get(*item));
  }
}

// Adds to the live list without emptying it first, so running it twice on the same list would add
// every accepted record twice. A record whose parse gives nothing is left out.
template <typename List, typename Records, typename Parse>
void AppendParsed(List& list, const Records& records, Parse parse) {
  for (const auto& record : records) {
    if (auto item = parse(record)) list.push_back(std::move(item));
  }
}

}  // namespace

const char* LocalManager::KeyName(Key key) { return kKeyNames[key]; }

LocalManager::LocalManager() : LocalManager(nullptr) {}

// storage_ must stay declared ahead of the two files, because their initialisers read its pointer.
// With a null storage they start without one, and storage() supplies it on first use. They get the
// address of log_ rather than a copy, since the sink is set after construction.
LocalManager::LocalManager(std::unique_ptr<SaveStorage> storage)
    : storage_(std::move(storage)),
      mainFile_(kMainFile, storage_.get(), &log_),
      timeFile_(kTimeFile, storage_.get(), &log_) {
  // A first write stores every list and map, even empty ones.
  dirty_.set();
  mainFile_.setGenerations(kGenerations);
}

LocalManager::~LocalManager() = default;

// The host must not be null, as the new storage is built from a reference to it; that is also why
// host_ is filled first. Both files work through a bare pointer and have to be pointed at the new
// storage. With storage_ filled, storage() no longer opens the platform's own.
void LocalManager::setHostFileSystem(std::unique_ptr<HostFileSystem> host) {
  host_ = std::move(host);
  storage_ = MakeLasting(std::make_unique<HostSaveStorage>(*host_));
  mainFile_.setStorage(storage_.get());
  timeFile_.setStorage(storage_.get());
}

// Opens the platform's storage once, on first use, and gives it to both files. Until then the
// files of a default-built manager have no storage, which is why methods here call storage()
// before touching a file even when they ignore its result.
SaveStorage& LocalManager::storage() {
  if (!storage_) {
    savetransfer::PlatformStorage platform = savetransfer::OpenPlatformStorage();
    host_ = std::move(platform.host);
    storage_ = std::move(platform.storage);
    mainFile_.setStorage(storage_.get());
    timeFile_.setStorage(storage_.get());
  }
  return *storage_;
}

// The setting is asked for at each call, not remembered, so a key set later counts from the next
// read or write.
std::string LocalManager::key() const { return key_ ? *key_ : AESTool::Key(); }

void LocalManager::log(const std::string& message) const { SaveLogWrite(log_, message); }

std::string LocalManager::mainPath() { return storage().describe(kMainFile); }
std::string LocalManager::timePath() { return storage().describe(kTimeFile); }

// --- Refresh ---

void LocalManager::saveBaseData() {
  savebaseVo_ = GameManager::Instance().getSaveBaseVo();
  markDirty(kBase);
}

// No dirty bit is set, because the time record is not a key of the main save; it reaches its own
// file through writeTimeData().
void LocalManager::saveTimeData() { saveTimeVo_ = GameManager::Instance().getSaveTimeVo(); }

void LocalManager::saveMinGameData(const GameMinGameVo& vo) {
  saveGameMinGameVo_ = vo.getSaveGameMinGameVo();
  markDirty(kMinGame);
}

void LocalManager::savePetData(const GamePetVoList& list) {
  Mirror(saveGamePetVoAry_, list, [](const GamePetVo& v) { return v.getSaveGamePetVo(); });
  markDirty(kPet);
}

void LocalManager::saveChengjiuData(const GameChengjiuVoList& list) {
  Mirror(saveGameChengjiuVoAry_, list,
         [](const GameChengjiuVo& v) { return v.getSaveGameChengjiuVo(); });
  markDirty(kChengjiu);
}

void LocalManager::saveSkinData(const GameBuildSkinVoList& list) {
  Mirror(saveGameBuildSkinVoAry_, list,
         [](const GameBuildSkinVo& v) { return v.getSaveGameBuildSkinVo(); });
  markDirty(kSkin);
}

void LocalManager::saveFishData(const GameFishVoList& list) {
  Mirror(saveGameFishVoAry_, list, [](const GameFishVo& v) { return v.getSaveGameFishVo(); });
  markDirty(kFish);
}

void LocalManager::saveZaixianData(const GameZaixianVoList& list) {
  Mirror(saveGameZaixianVoAry_, list,
         [](const GameZaixianVo& v) { return v.getSaveGameZaixianVo(); });
  markDirty(kZaixian);
}

void LocalManager::saveRoleskinData(const GameRoleskinVoList& list) {
  Mirror(saveGameRoleskinVoAry_, list,
         [](const GameRoleskinVo& v) { return v.getSaveGameRoleskinVo(); });
  markDirty(kRoleskin);
}

void LocalManager::saveGKData(const GameGkVoList& list) {
  Mirror(saveGameGKVoAry_, list, [](const GameGkVo& v) { return v.getSaveGameGkVo(); });
  markDirty(kGk);
}

void LocalManager::saveWoData(const GameWoVoList& list) {
  Mirror(saveGameWoVoAry_, list, [](const GameWoVo& v) { return v.getSaveGameWoVo(); });
  markDirty(kWo);
}

void LocalManager::saveGiftData(const GameGiftVoList& list) {
  Mirror(saveGameGiftVoAry_, list, [](const GameGiftVo& v) { return v.getSaveGameGiftVo(); });
  markDirty(kGift);
}

void LocalManager::saveShopData(const GameShopVoArray& array) {
  // Empty slots stay as empty optionals at their own index, since parseShopData() puts records
  // back by position. With only slots 0 and 2 filled, slot 1 is stored as empty and the record of
  // slot 2 does not move up.
  std::vector<std::optional<SaveGameShopVo>> shop(array.size());
  for (size_t i = 0; i < array.size(); ++i) {
    if (array[i]) shop[i] = array[i]->getSaveGameShopVo();
  }
  saveGameShopVoAry_ = std::move(shop);
  markDirty(kShop);
}

void LocalManager::saveOneData(const TextMap& map) {
  saveOneMap_ = map;
  markDirty(kOne);
}

void LocalManager::savePetGoldData(const GoldMap& map) {
  savePetGoldMap_ = map;
  markDirty(kPetGold);
}

void LocalManager::savePetZuanData(const FractionMap& map) {
  savePetZuanMap_ = map;
  markDirty(kPetZuan);
}

void LocalManager::savePetQuanData(const FractionMap& map) {
  savePetQuanMap_ = map;
  markDirty(kPetQuan);
}

// --- Write ---

std::string LocalManager::mirrorText(Key key) const {
  using namespace savejson;
  // The two optional records give an empty string when absent, which flushNow() takes as nothing
  // to store. kKeyCount is listed in place of a default, so a compiler that checks enum switches
  // can point out a new key without a case.
  switch (key) {
    case kBase:
      return savebaseVo_ ? Dump(ToJson(*savebaseVo_)) : std::string();
    case kMinGame:
      return saveGameMinGameVo_ ? Dump(ToJson(*saveGameMinGameVo_)) : std::string();
    case kOne:
      return TextMapText(saveOneMap_);
    case kPet:
      return ListText(saveGamePetVoAry_);
    case kPetGold:
      return GoldMapText(savePetGoldMap_);
    case kChengjiu:
      return ListText(saveGameChengjiuVoAry_);
    case kSkin:
      return ListText(saveGameBuildSkinVoAry_);
    case kFish:
      return ListText(saveGameFishVoAry_);
    case kZaixian:
      return ListText(saveGameZaixianVoAry_);
    case kRoleskin:
      return ListText(saveGameRoleskinVoAry_);
    case kGk:
      return ListText(saveGameGKVoAry_);
    case kWo:
      return ListText(saveGameWoVoAry_);
    case kPetZuan:
      return FractionMapText(savePetZuanMap_);
    case kPetQuan:
      return FractionMapText(savePetQuanMap_);
    case kGift:
      return ListText(saveGameGiftVoAry_);
    case kShop:
      return ShopText(saveGameShopVoAry_);
    case kKeyCount:
      break;
  }
  return std::string();
}

void LocalManager::saveData() { pending_ = true; }

// Copies one part of the live state, as it is at this moment, into its mirror. Nothing is written
// here: the save methods set the dirty bit, and flush() decides whether a write follows.
void LocalManager::refresh(SaveRecord record) {
  GameManager& gm = GameManager::Instance();
  switch (record) {
    case SaveRecord::Base:
      return saveBaseData();
    case SaveRecord::One:
      return saveOneData(gm.oneMap);
    case SaveRecord::Pet:
      return savePetData(gm.gamePetVoAry);
    case SaveRecord::PetGold:
      return savePetGoldData(gm.petGoldMap);
    case SaveRecord::Chengjiu:
      return saveChengjiuData(gm.gameChengjiuVoAry);
    case SaveRecord::Skin:
      return saveSkinData(gm.gameBuildSkinVoAry);
    case SaveRecord::MinGame:
      return saveMinGameData(*gm.gameMinGameVo);
    case SaveRecord::Fish:
      return saveFishData(gm.gameFishVoAry);
    case SaveRecord::Zaixian:
      return saveZaixianData(gm.gameZaixianVoAry);
    case SaveRecord::Roleskin:
      return saveRoleskinData(gm.gameRoleskinVoAry);
    case SaveRecord::Gk:
      return saveGKData(gm.gameGkVoAry);
    case SaveRecord::Wo:
      return saveWoData(gm.gameWoVoAry);
    case SaveRecord::PetZuan:
      return savePetZuanData(gm.petZuanMap);
    case SaveRecord::PetQuan:
      return savePetQuanData(gm.petQuanMap);
    case SaveRecord::Gift:
      return saveGiftData(gm.gameGiftVoAry);
    case SaveRecord::Shop:
      return saveShopData(gm.gameShopVoAry);
    case SaveRecord::Time:
      return saveTimeData();
    case SaveRecord::Count:
      break;
  }
}

bool LocalManager::hasPendingWrite() const {
  return pending_ || GameManager::Instance().saveMarks.anyDue();
}

bool LocalManager::writeCurrent() {
  // Promoting has to come before flush() takes the marks, or what production left waiting would
  // miss this write. saveData() then makes the write happen even when nothing was marked.
  GameManager::Instance().saveMarks.promoteProduced();
  saveData();
  return flush();
}

// A marked Fish record, for example, is copied by saveFishData(), which dirties kFish; pending_ is
// set, and flushNow() rebuilds that one text and writes the whole map. The result speaks for the
// main save alone; a failed time save shows in lastWritesOk() and writeProblems().
bool LocalManager::flush() {
  // The records the state marked since the last flush, refreshed from it as it is now.
  const SaveMarks::Set marked = GameManager::Instance().saveMarks.take();
  for (size_t i = 0; i < marked.size(); ++i) {
    if (!marked.test(i)) continue;
    const auto record = static_cast<SaveRecord>(i);
    refresh(record);
    // The time record has its own file, so its mark alone must not cause a main write.
    if (record != SaveRecord::Time) pending_ = true;
  }
  // The main save first: an offline claim's payment lands before the emptied offline time.
  const bool ok = pending_ ? flushNow() : true;
  if (marked.test(SaveMarks::Index(SaveRecord::Time))) writeTimeData();
  return ok;
}

bool LocalManager::flushNow() {
  // After an import the files belong to the next start. The due write is dropped and reported as a
  // success, so that callers neither retry it nor show an error.
  if (held_) {
    pending_ = false;
    return true;
  }
  // Only dirty keys are turned into text again. The others keep the text they were read with or
  // last given, and the write below still stores the whole map.
  for (int k = 0; k < kKeyCount; ++k) {
    if (!dirty_.test(k)) continue;
    std::string text = mirrorText(static_cast<Key>(k));
    // An absent record leaves the key's earlier text in place.
    if (!text.empty()) saveDataMap_.set(kKeyNames[k], std::move(text));
    // The bit is cleared before the outcome of the write is known. That loses nothing: the new
    // text is already in saveDataMap_, and a retry writes the same map.
    dirty_.reset(k);
  }
  storage();
  const bool ok = mainFile_.write(saveDataMap_.toJson(), key());
  // A failed write stays due, so the next flush() tries again without a new mark.
  pending_ = !ok;
  // lastWriteFailed_ remembers the previous outcome, so the recovery is logged once after a
  // failure and not on each good write.
  if (ok && lastWriteFailed_) log(mainPath() + ": written again");
  lastWriteFailed_ = !ok;
  return ok;
}

std::string LocalManager::writeProblems() const {
  std::string out;
  for (const EncryptedSaveFile* file : {&mainFile_, &timeFile_}) {
    // The separator goes only between two messages: with both files failing the line reads as the
    // main error, "; ", then the time error.
    if (file->failing()) out += (out.empty() ? "" : "; ") + file->lastError();
  }
  return out;
}

void LocalManager::writeTimeData() {
  if (held_) return;
  storage();
  timeFile_.write(saveTimeVo_ ? savejson::Dump(savejson::ToJson(*saveTimeVo_)) : std::string(),
                  key());
}

bool LocalManager::writeData(const std::string& text, bool isData) {
  if (held_) return false;
  storage();
  // The key is not used here, so the caller must bring the text in the form the file is to hold.
  // Mirrors, dirty_ and pending_ are untouched, so the next regular write of that file replaces
  // this text with the manager's own data.
  return (isData ? mainFile_ : timeFile_).writeLine(text);
}

void LocalManager::clearData() {
  if (held_) return;
  saveDataMap_.clear();
  storage();
  // Written directly and not through flushNow(), which would first fill the empty map again from
  // the dirty mirrors.
  mainFile_.write(saveDataMap_.toJson(), key());
  // Cleared means no time save at all, not a blank file beside the old one's backup.
  timeFile_.clear();
  // Anything due before the clear is dropped; the next saveData() writes every mirror.
  pending_ = false;
  // The map has lost every text, so a key left clean here would be missing from the next main
  // save.
  dirty_.set();
}

// --- Read ---

bool LocalManager::readKey(Key key, const std::string& text, std::vector<std::string>& out,
                           nlohmann::ordered_json& damaged) {
  using namespace savejson;
  // A reader can succeed and still report problems, so there are three outcomes: read cleanly,
  // read in part, or refused. ok separates the last from the others, and problems separates the
  // first.
  Problems problems;
  const std::string where = kKeyNames[key];
  bool ok = false;
  switch (key) {
    case kBase:
      ok = ReadRecordText(text, savebaseVo_, where, problems);
      break;
    case kMinGame:
      ok = ReadRecordText(text, saveGameMinGameVo_, where, problems);
      break;
    case kOne:
      ok = ReadTextMapText(text, saveOneMap_, where, problems);
      break;
    case kPet:
      ok = ReadListText(text, saveGamePetVoAry_, where, problems);
      break;
    case kPetGold:
      ok = ReadGoldMapText(text, savePetGoldMap_, where, problems);
      break;
    case kChengjiu:
      ok = ReadListText(text, saveGameChengjiuVoAry_, where, problems);
      break;
    case kSkin:
      ok = ReadListText(text, saveGameBuildSkinVoAry_, where, problems);
      break;
    case kFish:
      ok = ReadListText(text, saveGameFishVoAry_, where, problems);
      break;
    case kZaixian:
      ok = ReadListText(text, saveGameZaixianVoAry_, where, problems);
      break;
    case kRoleskin:
      ok = ReadListText(text, saveGameRoleskinVoAry_, where, problems);
      break;
    case kGk:
      ok = ReadListText(text, saveGameGKVoAry_, where, problems);
      break;
    case kWo:
      ok = ReadListText(text, saveGameWoVoAry_, where, problems);
      break;
    case kPetZuan:
      ok = ReadFractionMapText(text, savePetZuanMap_, where, problems);
      break;
    case kPetQuan:
      ok = ReadFractionMapText(text, savePetQuanMap_, where, problems);
      break;
    case kGift:
      ok = ReadListText(text, saveGameGiftVoAry_, where, problems);
      break;
    case kShop:
      ok = ReadShopText(text, saveGameShopVoAry_, where, problems);
      break;
    case kKeyCount:
      break;
  }
  // This line also makes sure that a refused key has at least one problem, and so takes the damage
  // branch below even if its reader reported none.
  if (!ok) problems.add(where, "skipped");
  out.insert(out.end(), problems.lines().begin(), problems.lines().end());
  // A key read cleanly keeps its text until its mirror is refreshed; one with problems is
  // written again from what could be read, and its old text is kept aside with the damage.
  if (problems.empty()) {
    dirty_.reset(key);
  } else {
    dirty_.set(key);
    // The whole old text is kept, not just the part that failed, so nothing is lost when the key
    // is written anew.
    damaged[where] = text;
    // A refused key has no usable text, and its mirror stays as it was. If that mirror is an
    // absent record, the next write leaves the key out altogether. After a partial read the entry
    // stays until the rebuilt text replaces it.
    if (!ok) saveDataMap_.erase(where);
  }
  return ok;
}

LocalManager::ReadResult LocalManager::readData(const std::string& json) {
  ReadResult result;
  // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
  // object and so ends in the check below.
  const auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
  saveDataMap_.clear();
  if (!doc.is_object()) {
    result.problems.push_back(doc.is_discarded()
                                  ? std::string("not JSON")
                                  : std::string("not a JSON object but ") + doc.type_name());
    return result;
  }
  result.usable = true;
  nlohmann::ordered_json damaged = nlohmann::ordered_json::object();
  // Names outside kKeyNames are kept in the map too, so texts under keys unknown here go back out
  // with the next write.
  for (const auto& [name, value] : doc.items()) {
    if (value.is_string()) {
      saveDataMap_.set(name, value.get<std::string>());
    } else {
      // For {"fish_key": 5} the problem reads "fish_key: skipped, not a text but number", and the
      // damage keeps the 5. The key never enters the map, so the loop below passes it by and its
      // mirror stays as it was.
      result.problems.push_back(name + ": skipped, not a text but " + value.type_name());
      damaged[name] = value;
    }
  }
  // Each key fills only its own mirror, so this order shows just in the order of the problems and
  // the damaged keys. A key the text lacks is not visited: its dirty bit stays as it was, and if
  // still set from construction, the next write adds the key.
  for (Key key : kReadOrder) {
    if (const std::string* text = saveDataMap_.find(kKeyNames[key])) {
      const std::string copy = *text;  // readKey may drop the entry
      readKey(key, copy, result.problems, damaged);
    }
  }
  if (!damaged.empty()) {
    // Compact output, with invalid UTF-8 replaced, because the default handler would throw on it.
    result.damaged = damaged.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  return result;
}

void LocalManager::ReadData() {
  storage();
  if (GameManager::isDebug) log("main save: " + mainPath());
  mainFile_.removeStaleTemporaries();
  // The file object decrypts and passes the plain text in; the verdict tells it what the text was
  // worth. readData() empties the map first, so the texts of one candidate do not mix with those
  // of another.
  mainFile_.load(key(), [this](const std::string& plain) {
    ReadResult r = readData(plain);
    EncryptedSaveFile::Verdict v;
    v.problems = std::move(r.problems);
    v.damaged = std::move(r.damaged);
    // A text that is no JSON object is Unusable. One bad key among good ones makes it Partial, and
    // what could be read is still used.
    v.kind = !r.usable            ? EncryptedSaveFile::Verdict::Unusable
             : v.problems.empty() ? EncryptedSaveFile::Verdict::Good
                                  : EncryptedSaveFile::Verdict::Partial;
    return v;
  });
  if (mainFile_.repairDue()) pending_ = true;
}

void LocalManager::ReadTimeData() {
  storage();
  timeFile_.removeStaleTemporaries();
  timeFile_.load(key(), [this](const std::string& plain) {
    using namespace savejson;
    EncryptedSaveFile::Verdict v;
    Problems problems;
    // Read into a local first, so a refused text leaves the time mirror as it was. A partly
    // readable record is taken with the fields that could be read.
    std::optional<SaveTimeVo> vo;
    if (!ReadRecordText(plain, vo, "time", problems)) {
      v.kind = EncryptedSaveFile::Verdict::Unusable;
    } else {
      saveTimeVo_ = vo;
      if (!problems.empty()) v.kind = EncryptedSaveFile::Verdict::Partial;
    }
    v.problems = problems.lines();
    return v;
  });
}

// --- Parse into the live state ---

void LocalManager::parseWoData() {
  AppendParsed(GameManager::Instance().gameWoVoAry, saveGameWoVoAry_,
               [](const SaveGameWoVo& r) { return GameWoVo::parse(r); });
}

void LocalManager::parsePetData() {
  AppendParsed(GameManager::Instance().gamePetVoAry, saveGamePetVoAry_,
               [](const SaveGamePetVo& r) { return GamePetVo::parse(r); });
}

void LocalManager::parseChengjiuData() {
  AppendParsed(GameManager::Instance().gameChengjiuVoAry, saveGameChengjiuVoAry_,
               [](const SaveGameChengjiuVo& r) { return GameChengjiuVo::parse(r); });
}

void LocalManager::parseSkinData() {
  AppendParsed(GameManager::Instance().gameBuildSkinVoAry, saveGameBuildSkinVoAry_,
               [](const SaveGameBuildSkinVo& r) { return GameBuildSkinVo::parse(r); });
}

void LocalManager::parseFishData() {
  AppendParsed(GameManager::Instance().gameFishVoAry, saveGameFishVoAry_,
               [](const SaveGameFishVo& r) { return GameFishVo::parse(r); });
}

void LocalManager::parseZaixianData() {
  AppendParsed(GameManager::Instance().gameZaixianVoAry, saveGameZaixianVoAry_,
               [](const SaveGameZaixianVo& r) { return GameZaixianVo::parse(r); });
}

void LocalManager::parseRoleskinData() {
  AppendParsed(GameManager::Instance().gameRoleskinVoAry, saveGameRoleskinVoAry_,
               [](const SaveGameRoleskinVo& r) { return GameRoleskinVo::parse(r); });
}

void LocalManager::parseGkData() {
  AppendParsed(GameManager::Instance().gameGkVoAry, saveGameGKVoAry_,
               [](const SaveGameGkVo& r) { return GameGkVo::parse(r); });
}

void LocalManager::parseGiftData() {
  AppendParsed(GameManager::Instance().gameGiftVoAry, saveGameGiftVoAry_,
               [](const SaveGameGiftVo& r) { return GameGiftVo::parse(r); });
}

void LocalManager::parseOneData() {
  auto& map = GameManager::Instance().oneMap;
  // Saved entries overwrite live ones with the same key, and live entries the save does not have
  // stay. The three pet maps below are merged the same way.
  for (const auto& [k, v] : saveOneMap_) map[k] = v;
}

void LocalManager::parsePetGoldData() {
  auto& map = GameManager::Instance().petGoldMap;
  for (const auto& [k, v] : savePetGoldMap_) map[k] = v;
}

void LocalManager::parsePetZuanData() {
  auto& map = GameManager::Instance().petZuanMap;
  for (const auto& [k, v] : savePetZuanMap_) map[k] = v;
}

void LocalManager::parsePetQuanData() {
  auto& map = GameManager::Instance().petQuanMap;
  for (const auto& [k, v] : savePetQuanMap_) map[k] = v;
}

void LocalManager::parseShopData() {
  auto& shop = GameManager::Instance().gameShopVoAry;
  // The shorter of the two lengths decides: with six saved slots and four live ones, the last two
  // saved are passed over. An empty saved slot goes through parse as well, and its result replaces
  // the live slot.
  for (size_t i = 0; i < saveGameShopVoAry_.size() && i < shop.size(); ++i) {
    shop[i] = GameShopVo::parse(saveGameShopVoAry_[i]);
  }
}

void LocalManager::parseBaseData() {
  // Without a base record the live state keeps the values it started with.
  if (savebaseVo_) GameManager::Instance().parseBaseData(*savebaseVo_);
}

void LocalManager::parseMinGameData() {
  if (saveGameMinGameVo_) {
    // A record that parse turns down leaves the present live record in place, so the pointer is
    // never replaced by null.
    if (auto vo = GameMinGameVo::parse(*saveGameMinGameVo_)) {
      GameManager::Instance().gameMinGameVo = std::move(vo);
    }
  }
}

// The optional is passed on even when empty, unlike the base record, so GameManager also hears
// that there was no time save.
void LocalManager::parseTimeData() { GameManager::Instance().parseTimeData(saveTimeVo_); }

// Meant to run once on a fresh state, since the list parsers append. The main save is fully in
// place before the time save is applied, and owed rewards are paid only after both, so they add to
// the loaded state and are not overwritten by it.
void LocalManager::loadAtStartup() {
  ReadData();
  parseWoData();
  parsePetGoldData();
  parsePetZuanData();
  parsePetQuanData();
  parseBaseData();
  parsePetData();
  parseChengjiuData();
  parseSkinData();
  parseFishData();
  parseZaixianData();
  parseRoleskinData();
  parseGkData();
  parseOneData();
  parseGiftData();
  parseShopData();
  parseMinGameData();
  ReadTimeData();
  parseTimeData();
  PayOwedRewards();  // a prize whose popup a killed game never closed
  // The heartbeat.
  GameManager::Instance().stampHeart();
  saveTimeData();
  writeTimeData();
}
