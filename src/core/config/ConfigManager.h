#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The records are only declared here: a file that reads a table's rows includes that table's
// header (core/config/<Name>Vo.h), so a change to one record rebuilds only its users.
struct BuildSkinVo;
struct ChengjiuVo;
struct Day7Vo;
struct FishVo;
struct GiftVo;
struct GkVo;
struct JiesuoVo;
struct PetVo;
struct RoleskinVo;
struct SkillVo;
struct SuitVo;
struct Travel_eventVo;
struct WoVo;
struct ZaixianVo;
class GameSkillVo;

// The fourteen configuration tables, kept as lists in file order, with the lookups and weighted
// draws the rules use. Filled once at start-up by initData(); read-only afterwards. Lookups that
// find nothing return nullptr. All randomness goes through Random::Get().
class ConfigManager {
 public:
  // Gives the text of a resource ("config/pet"), or nothing when it does not exist.
  using TextLoader = std::function<std::optional<std::string>(const std::string& key)>;

  // A loader that reads `<assetsDir>/<key>.json`, e.g. assets/config/pet.json.
  static TextLoader FileLoader(const std::string& assetsDir);

  // The loader reads from the folder "assets" until told otherwise.
  ConfigManager();

  void setTextLoader(TextLoader loader) { textLoader = std::move(loader); }
  void setAssetsDir(const std::string& assetsDir) { textLoader = FileLoader(assetsDir); }

  // Loads the fourteen tables in their fixed order. On any fault (a missing table, text that is
  // not a JSON array of objects, a missing field, a number where text is declared or the reverse)
  // it returns false, puts one line naming the table, the row index and the field into `error`,
  // and keeps the lists it had before.
  bool initData(std::string* error = nullptr);

  // Resource keys in load order.
  static const std::vector<std::string>& TableKeys();

  std::shared_ptr<PetVo> GetPetVoBy(int id) const;
  std::shared_ptr<WoVo> GetWoVoBy(int id) const;
  std::shared_ptr<SkillVo> GetSkillVoBy(int id) const;
  std::shared_ptr<GkVo> GetGkVo(int id) const;
  std::shared_ptr<Travel_eventVo> GetTreventVo(int id) const;
  std::shared_ptr<RoleskinVo> GetRoleskinVo(int id) const;
  std::shared_ptr<Day7Vo> GetDay7Vo(int id) const;
  std::shared_ptr<ZaixianVo> getZaixianVo(int id) const;
  std::shared_ptr<FishVo> getFishVo(int id) const;
  // First gift row whose `type` (not id) equals the argument.
  std::shared_ptr<GiftVo> GetGiftVoBy(int type) const;

  // Copies of the first row with that id.
  std::shared_ptr<BuildSkinVo> getBuildSkinVo(int id) const;
  std::shared_ptr<ChengjiuVo> getChengjiuVo(int id) const;
  // Copies of every achievement, in file order.
  std::vector<std::shared_ptr<ChengjiuVo>> getChengjiuVoAry() const;
  // Copies of the default skins (num 0 and buff 0).
  std::vector<std::shared_ptr<BuildSkinVo>> getMRBuildSkinVoAry() const;
  // The rows (shared) of building `type`.
  std::vector<std::shared_ptr<BuildSkinVo>> getBuildSkinVoAry(int type) const;
  std::vector<std::shared_ptr<RoleskinVo>> GetRoleskinVoAry(int type) const;
  // Fish of quality `type`; every fish when `type` is -1.
  std::vector<std::shared_ptr<FishVo>> getFishVoAry(int type) const;
  const std::vector<std::shared_ptr<SuitVo>>& GetSuitVoAry() const { return suitVoAry; }
  const std::vector<std::shared_ptr<GkVo>>& GetGkVoAry() const { return gkVoAry; }
  const std::vector<std::shared_ptr<ZaixianVo>>& getZaixianVoAry() const { return zaixianVoAry; }
  // First role-skin piece of slot `type` that is free (xing 0, cost "0").
  std::shared_ptr<RoleskinVo> GetDefaultRoleskinVo(int type) const;

  // A pet kind drawn uniformly among the rows of quality `type`.
  std::shared_ptr<PetVo> GetPetVoByT(int type) const;
  // Weighted gift draw: rows after the first weigh (qgl + 1) x gl.
  std::shared_ptr<GiftVo> GetRandomGiftVo(double qgl) const;
  // A new skill record: a skill drawn by `gl` and a value rolled for pet quality `type`.
  std::shared_ptr<GameSkillVo> GetRanGameSkillVo(int type) const;
  // Weighted building-skin draw by `weight`; the second row when no row has a weight.
  std::shared_ptr<BuildSkinVo> getRandomSkin() const;
  // Two different travel lines in draw order (all of them when fewer than two).
  std::vector<std::shared_ptr<Travel_eventVo>> GetTreventVo2Ary() const;

  std::vector<std::shared_ptr<JiesuoVo>> jiesuoVoAry;
  std::vector<std::shared_ptr<ChengjiuVo>> chengjiuVoAry;
  std::vector<std::shared_ptr<BuildSkinVo>> buildSkinVoAry;
  std::vector<std::shared_ptr<FishVo>> fishVoAry;
  std::vector<std::shared_ptr<ZaixianVo>> zaixianVoAry;
  std::vector<std::shared_ptr<Day7Vo>> day7VoAry;
  std::vector<std::shared_ptr<RoleskinVo>> roleskinVoAry;
  std::vector<std::shared_ptr<GkVo>> gkVoAry;
  std::vector<std::shared_ptr<Travel_eventVo>> treventVoAry;
  std::vector<std::shared_ptr<SuitVo>> suitVoAry;
  std::vector<std::shared_ptr<WoVo>> woVoAry;
  std::vector<std::shared_ptr<PetVo>> petVoAry;
  std::vector<std::shared_ptr<SkillVo>> skillVoAry;
  std::vector<std::shared_ptr<GiftVo>> giftVoAry;

 private:
  TextLoader textLoader;
};
