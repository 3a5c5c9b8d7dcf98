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
#include "core/state/SaveRecords.h"
#include "core/state/SaveStore.h"
#include "core/tools/ChildParamVo.h"

class Settings;

// The whole player state, for the life of the process, with the rules that change it. It owns
// the configuration tables and the save store. Rules neither save nor post unless noted; the
// caller refreshes the affected mirror in `localManager` and calls saveData().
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

  // Player state (time stamps in seconds; day stamps are local midnights).
  int privacyAgree = 0;
  int tlTime = 1200;
  int tlTimeCount = 0;
  int tlNum = 0;
  int tlMax = 30;
  int tllinquNum = 0;
  int64_t tllinquTime = 0;
  int linquDay = 0;
  int64_t linquTime = 0;
  int yinyue = 1;
  int yinxiao = 1;
  std::optional<std::string> uuid;
  int64_t gold = 0;
  int zuan = 0;
  int ydIndex = 0;
  int64_t foodTime = 0;
  float foodbs = 0;
  int foodIndex = 0;
  int gkNum = 0;
  int64_t heartTime = 0;
  int64_t lixianTime = 0;
  // Offline claims paid so far. The claim's gold lands in the main save first, the emptied
  // offline time in the time save after it; a time save that knows fewer claims than the main
  // save was left behind by a kill in between, and its offline time is already paid.
  int lixianClaims = 0;
  // Reward lists shown in a popup that has not paid them yet (OwedRewards texts). Saved with
  // what counts them; paid on the next start when a kill came first.
  std::vector<std::string> jiangliOwed;
  int64_t lixianGold = 0;
  int64_t lixianZuan = 0;
  int64_t lixianQuan = 0;
  int64_t zidongTime = 0;
  std::optional<std::string> zidonguse;
  std::vector<int> petFoodNumAry = std::vector<int>(3, 0);
  std::vector<int> petUpAry = std::vector<int>(9, 0);
  int64_t petUpTime = 0;
  int64_t smallNumTime = 0;
  int turntableNum = 0;
  int64_t turntableTime = 0;
  int turntableLuck = 0;
  std::vector<int> turnTableLuckJL = std::vector<int>(4, 0);
  int travelNum = 0;
  int zaixianTimeCount = 0;
  int64_t zaixianTime = 0;
  int petxingNum = 0;
  int64_t cbjlTime = 0;
  int64_t shopTime = 0;
  int64_t travelTime = 0;
  int travelJiang = 0;
  int woSuoIndex = 0;
  std::optional<std::string> initCar;
  int petId = 10001;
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
  std::map<std::string, int> petIdMap;
  std::vector<int> petLanAry = std::vector<int>(8, 0);
  GameShopVoArray gameShopVoAry;
  std::shared_ptr<GameMinGameVo> gameMinGameVo = std::make_shared<GameMinGameVo>();

  // --- Pets ---
  // A new pet of kind `id` in the pen with the next instance id; refreshes the base and pet
  // mirrors and writes the save when `isSave`. nullptr (and no id used) for an unknown kind.
  std::shared_ptr<GamePetVo> CreateGamePetVo(int id, bool isSave);
  // The same with a random kind of quality `type`; always writes the save.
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
  // Each one checks, changes, refreshes the save records it touched and asks for the save,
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
  // touched, asks for the save and posts "update_base" (gold also "gold_fly" from its icon).
  // A list with a reward `canGrant` refuses, or a negative `bs`, grants nothing: false.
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
