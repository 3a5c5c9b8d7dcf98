#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/state/GameCollections.h"
#include "core/state/GameVos.h"
#include "core/state/SaveMarks.h"
#include "core/state/SaveRecords.h"
#include "core/state/SaveStore.h"
#include "core/tools/ChildParamVo.h"

class Settings;

// The whole player state, for the life of the process, with the rules that change it. It owns
// the configuration tables and the save store. A rule that changes the state marks the save
// records it touched (markChanged); the save store writes what is marked by the next frame.
// Rules do not post unless noted.
class GameManager {
 public:
  // Constants of the rules.
  static constexpr int kOpenPenSlots = 4;
  static constexpr int kCarCapacity = 3;
  static constexpr int kSceneCapacity = 3;
  static constexpr int64_t kLevelOfferSeconds = 3600;
  static constexpr int64_t kOfflineCapSeconds = 28800;
  static constexpr int kSkinValue = 5;
  static constexpr int kFishValue = 10;
  static constexpr int kNestsPerLevel = 4;

  // The state of the current game (GameContext::Current()).
  static GameManager& Instance();
  // Tests: the current game gets a fresh state (empty tables, a NullSaveStore) and the static
  // settings are reset. References to the previous state are invalid.
  static void ResetForTests();
  // The static settings back to their defaults (tests).
  static void ResetSettings();

  // Fills the process-wide settings from the build settings (platform type, server addresses,
  // debug switch). Run once at start-up.
  static void applySettings(const Settings& settings);

  // Process-wide settings.
  static std::string dadianurl;   // game server base ("" = no analytics, no user creation)
  static std::string down_aburl;  // resource bundle base for the "Douyin" host
  static bool isDebug;
  static bool isWXInit;
  static std::string platformType;

  GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  std::unique_ptr<ConfigManager> configManager;
  std::unique_ptr<SaveStore> localManager;
  // The records changed since the save store last wrote them.
  SaveMarks saveMarks;
  // The state of `record` changed: the save store writes it by the next frame. Rules call it;
  // so does a view that changes the state itself. Views never ask for a save otherwise.
  void markChanged(SaveRecord record) { markChanged({record}); }
  void markChanged(std::initializer_list<SaveRecord> records) {
    saveMarks.mark(records);
    localManager->marked(records);
  }
  // A production tick's change: written with the next write, and on its own at the pace of
  // ProductionSave (at most once a second).
  void markProduced(std::initializer_list<SaveRecord> records) { saveMarks.markProduced(records); }

  // Player state (time stamps in seconds; day stamps are local midnights). The saved fields
  // are declared by the record lists in SaveRecords.h.
  SAVE_BASE_FIELDS(SAVE_STATE_FIELD)
  SAVE_TIME_FIELDS(SAVE_STATE_FIELD, SAVE_NO_FIELD)
  int tlTime = 1200;
  int tlMax = 30;
  int64_t lixianGold = 0;
  int64_t lixianZuan = 0;
  int64_t lixianQuan = 0;
  bool isCBEnter = false;

  // Collections.
  TextMap oneMap;
  GoldMap petGoldMap;
  FractionMap petZuanMap;
  FractionMap petQuanMap;
  GameGiftVoList gameGiftVoAry;
  GamePetVoList gamePetVoAry;
  GameWoVoList gameWoVoAry;
  GameChengjiuVoList gameChengjiuVoAry;
  GameBuildSkinVoList gameBuildSkinVoAry;
  GameFishVoList gameFishVoAry;
  GameZaixianVoList gameZaixianVoAry;
  GameRoleskinVoList gameRoleskinVoAry;
  GameGkVoList gameGkVoAry;
  GameShopVoArray gameShopVoAry;
  std::shared_ptr<GameMinGameVo> gameMinGameVo = std::make_shared<GameMinGameVo>();

  // --- Pets ---
  // A new pet of kind `id` in the pen with the next instance id; marks the base and pet
  // records (`isSave` no longer matters: the marks are written either way). nullptr (and no
  // id used) for an unknown kind.
  std::shared_ptr<GamePetVo> CreateGamePetVo(int id, bool isSave);
  // The same with a random kind of quality `type`.
  std::shared_ptr<GamePetVo> CreateGamePetVoByT(int type);
  std::shared_ptr<GamePetVo> GetGamePetVoBy(int petId) const;
  // Pets in the pen, in list order.
  GamePetVoList GetGamePetVoAry() const;
  GamePetVoList GetLanGamePetVoAry() const;
  bool HasLanSpace() const;
  bool HasSanLanPet() const;
  void DelPet(int id);
  int GetGamePetNum() const;
  bool hasWoSamePet(int id) const;
  // Pet fragments are counted nowhere.
  void addPetPatch(int id, int64_t num);

  // --- Nests ---
  int GetWoNum() const;
  int GetWoLv() const;
  std::shared_ptr<GameWoVo> HasWoSpace() const;
  std::shared_ptr<GameWoVo> GetGameWoVoBy(int id) const;

  // --- Gifts and the delivery car ---
  GameGiftVoList GetGiftStoreVoAry() const;
  GameGiftVoList GetGiftCarVoAry() const;
  GameGiftVoList GetGiftSceneVoAry() const;
  // `num` gifts of kind `type` into the store, each straight onto the car while it has room;
  // writes the save.
  void BuyGift(int type, int num);
  void ChangeStoreGiftVo();
  // The two starting gifts, straight into the scene; posts "carsong" for each; writes the save.
  void InitCar();
  int GetRandomGiftType() const;
  int GetSkinQ() const;
  int GetFishQ() const;

  // --- Building skins and fish ---
  // Adds fragments of skin `id`; returns the surplus.
  int addSkinNum(int id, int num);
  std::shared_ptr<GameBuildSkinVo> getGameBuildSkinVoById(int id) const;
  std::shared_ptr<GameBuildSkinVo> getGameBuildSkinVo(int type) const;
  void setGameBuildSkinState(int type, int state);
  int GetSkinVal() const;
  bool existFish(int id) const;
  void addFish(int id);
  int GetFishVal() const;

  // --- Role skins and suits ---
  std::shared_ptr<GameRoleskinVo> getGameRoleskinVo(int id) const;
  std::shared_ptr<GameRoleskinVo> GetGameRoleChuanskinVo(int type) const;
  void setRoleSkin(const std::shared_ptr<RoleskinVo>& roleskinVo, int state);
  void changeRoleSkin(const std::shared_ptr<RoleskinVo>& roleskinVo);
  // Suit id -> 1 when every piece it needs is owned, else 0.
  std::map<int, int> GetUnlockSuitAry() const;
  // [gold percent, travel chance points] summed over complete suits.
  std::array<int, 2> getSuitBuffAry() const;

  // --- Income and gold ---
  int64_t getPetMinutesGold(bool isFood) const;
  int64_t getPetHourZuan(bool isFood) const;
  int64_t getPetHourQuan(bool isFood) const;
  // Posts "updateBuy". Gold, diamonds and tickets stop at their field's largest (and
  // smallest) value instead of wrapping round.
  void addGold(int64_t value);
  void addZuan(int64_t value);
  void addTravel(int64_t value);
  // False (nothing changes) when short; otherwise posts "gold_reduce".
  bool reduceGold(int64_t value);

  // --- Checked changes of wealth and holdings ---
  // Each one checks, changes, marks the save records it touched (markChanged),
  // and announces the change; or, when the player is short, shows the refusal prompt and
  // changes nothing. Nothing is spent below zero. Views and the balance run use these.
  static constexpr const char* kShortGold = "金币不足";
  static constexpr const char* kShortZuan = "钻石不足";
  static constexpr const char* kShortTravel = "旅行券不足";
  static constexpr const char* kShortTili = "体力不足";
  // Gold; posts "gold_reduce".
  bool spendGold(int64_t cost);
  // Diamonds; posts "update_base".
  bool spendZuan(int64_t cost);
  // Travel tickets; posts "update_base".
  bool spendTravel(int64_t cost);
  // Stamina (kept in the time save); posts "update_base".
  bool spendTili(int cost);
  // One portion of food of kind `kind` (0-based); false, without a prompt, when none is left.
  bool spendFood(int kind);
  // `num` portions of food of kind `kind` (0-based); unknown kinds are ignored.
  void grantFood(int kind, int num);
  // Stamina; posts "update_base".
  void grantTili(int num);
  // Opens pen place `k` (free, e.g. for a video); false when it is open or no place.
  bool unlockLanSlot(int k);
  // Opens pen place `k` for `price` diamonds.
  bool buyLanSlot(int k, int64_t price);
  // Pet kinds a nest of tier `woType` needs before it can be bought.
  static int SpeciesNeeded(int woType) { return 4 * woType - 4; }
  // Buys the locked nest `wo` with its price in gold or diamonds once enough pet kinds are
  // owned ("还需N不同宠物" otherwise); posts "jiesuo_wo". The nest's region is the caller's
  // to check (it follows the board).
  bool buyWo(GameWoVo& wo);
  // Opens the locked nest `wo` without payment (a starting nest, a gift).
  void unlockWo(GameWoVo& wo);

  // A reward of a known kind ("gold", "zuan", "travel", "tili", "food", "buildskin", "buildid",
  // "petpatch", "petbox") with a known food, skin or box id and an amount not below zero.
  bool canGrant(const ChildParamVo& reward) const;
  // Grants every reward of the list `bs` times, each with its prompt ("获得钻石x10") unless
  // `prompts` is false, never a prompt for nothing gained; then refreshes the records it
  // touched, asks for the save and posts "update_base" (gold above 0 also "gold_fly" from its
  // icon). A list with a reward `canGrant` refuses, or a negative `bs`, grants nothing: false.
  bool grantRewards(const std::vector<ChildParamVo>& rewards, int bs = 1, bool prompts = true);

  // --- Checked moves of pets ---
  // Each one checks, moves, refreshes the nest and pet records and asks for the save, and
  // posts what changed; or shows the refusal prompt and changes nothing.
  static constexpr const char* kSameKindNested = "小窝中已经有相同宠物";
  static constexpr const char* kNoFreeWo = "没有空的窝";
  static constexpr const char* kPenFull = "宠栏中没有空位";
  static constexpr const char* kChoosePets = "请选择宠物";
  static constexpr const char* kSameQuality = "请选择相同品质宠物";
  // Pen pet `petId` into the open empty nest `wo`; refused when a nest holds its kind or `wo`
  // is not free. Posts "update_petlan" and "update_secondgold".
  bool placePet(GameWoVo& wo, int petId);
  // Whether placePet would take pen pet `petId` into `wo`, asked without a prompt (the board
  // invites only such nests while a pet is carried).
  bool canPlacePet(const GameWoVo& wo, int petId) const;
  // The pet of nest `wo` back into the pen; refused when the pen is full. Posts
  // "update_petlan" and "update_secondgold".
  bool releasePet(GameWoVo& wo);
  // The pet of open nest `from` into open nest `to`, and the pet of `to` (if any) into
  // `from`. Posts "update_secondgold".
  bool swapWoPets(GameWoVo& from, GameWoVo& to);
  // Three different pen pets of one quality into one new pen pet of the first one's kind
  // with a random trait of that quality; counts the merge achievement, posts "update_petlan".
  // The new pet, or none when refused.
  std::shared_ptr<GamePetVo> mergePets(const std::array<int, 3>& petIds);
  // Diamonds letting `pet` go pays: its quality, 1 to 5.
  static int LetGoDiamonds(const GamePetVo& pet);
  // Lets pen pet `petId` go: it leaves the player's pets (its kind stays known) and its
  // diamonds are granted with their prompt; posts "update_petlan". The diamonds paid, or 0
  // (nothing changed) when the pet is not in the pen.
  int letGoPet(int petId);

  // --- Lucky wheel ---
  static constexpr int kWheelSegments = 8;
  // The weight of each segment in the prize draw (sum 90).
  static constexpr std::array<int, kWheelSegments> kWheelWeights = {25, 10, 10, 5, 10, 5, 20, 5};
  // A spin's outcome: the prize segment and the full turns the wheel makes before it stops.
  struct WheelSpin {
    int segment = 0;
    int turns = 2;
  };
  // Draws the next spin from the game's random source: the segment by weight, then two or
  // three full turns. The wheel only animates to it.
  static WheelSpin drawWheelSpin();
  // The segment of a draw r in 0..89: the first whose running weight sum reaches r.
  static int WheelSegmentFor(int r);
  // The prize of a segment (its building skins drawn when it is paid).
  static std::vector<ChildParamVo> WheelPrize(int segment);

  // --- Achievements and online rewards ---
  // Ready to claim first, then in progress, then completed.
  void sortChengjiu();
  std::shared_ptr<GameZaixianVo> getZaixianVo(int id) const;
  bool hasZaixian() const;

  // --- Puzzle levels and challenges ---
  GameGkVoList GetGameGkVoAry() const;
  void addGameGKVo(const std::shared_ptr<GkVo>& gkVo, int state);
  void addGameTypeVo(int type, int state);
  bool hasGuanKa() const;
  std::shared_ptr<GkVo> GetRandomGkVo(int gkId) const;

  // --- Stamina, offline earnings, save mapping ---
  // Stamina regeneration and offline earnings since the last heartbeat. A clock that reads
  // earlier than the heartbeat counts as no time passed.
  void jstl();
  // The heartbeat: `heartTime` = now, unless the clock reads earlier than the stored stamp,
  // which is kept. A session under a clock moved back would otherwise make the next start
  // count the whole gap again as time away.
  void stampHeart();
  SaveBaseVo getSaveBaseVo() const;
  void parseBaseData(const SaveBaseVo& vo);
  SaveTimeVo getSaveTimeVo() const;
  // No record: full stamina. Otherwise restores the time data, starts a new day's online
  // count when the stored day is over, and runs jstl().
  void parseTimeData(const std::optional<SaveTimeVo>& vo);
};
