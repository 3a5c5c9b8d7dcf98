/*
 * Plays the game's own rules without a screen, over simulated days on a hand-moved clock, and
 * reports how fast a player progresses. Play swaps in a clock, a seeded random source and a fresh
 * GameManager, then runs one Player. The Player keeps its progress in that shared GameManager: a
 * session collects what came in while away, then repeats advance, earn and act until its time is
 * up. Income is cached by perMinute, so steps that change nested pets or skins mark it stale
 * through rateDirty_. Samples and first-time moments gather in a Result, which Csv and Summary
 * turn into text.
 */
#include "balance/BalancePlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "core/config/BuildSkinVo.h"
#include "core/config/ConfigManager.h"
#include "core/config/Day7Vo.h"
#include "core/config/GiftVo.h"
#include "core/config/PetVo.h"
#include "core/config/WoVo.h"
#include "core/config/ZaixianVo.h"
#include "core/random/RandomSource.h"
#include "core/state/GameManager.h"
#include "core/state/GameVos.h"
#include "core/state/SaveStore.h"
#include "core/time/Clock.h"
#include "core/time/TimeTool.h"
#include "core/tools/ChildParamVo.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"

namespace balance {
namespace {

// Monday 2026-01-05, 00:00 local time: day 0 of every run.
int64_t StartOfRun() { return TimeTool::GetTimeDate(1'767'600'000); }

class Player {
 public:
  Player(const Options& options, ManualClock& clock)
      : options_(options), clock_(clock), gm_(GameManager::Instance()), start_(StartOfRun()) {}

  Result run() {
    firstRun();
    for (int day = 0; day < options_.days; ++day) {
      for (const Options::Session& s : options_.sessions) {
        // An hour of 12.5 starts 45000 seconds into the day. session() sets the clock straight to
        // this start, so sessions have to be listed in time order without overlap or the clock
        // would run backwards.
        session(start_ + day * 86400 + static_cast<int64_t>(s.hour * 3600), s.minutes * 60);
      }
    }
    return std::move(result_);
  }

 private:
  int64_t now() const { return TimeTool::GetTimeStamp(); }
  // Days since the first session began (08:00 of day 0).
  double day() const { return static_cast<double>(now() - start_ - 8 * 3600) / 86400.0; }
  // playedMinutes grows only when a session ends, so the running session's minutes are added here:
  // 40 minutes from earlier sessions and 5 into this one give 45.
  Moment moment() const {
    return {day(), result_.playedMinutes + static_cast<double>(now() - sessionStart_) / 60.0};
  }

  // The first run: the nests and achievements of a new player, the two starter gifts and the
  // two starter nests.
  void firstRun() {
    for (const auto& row : gm_.configManager->woVoAry) {
      auto wo = std::make_shared<GameWoVo>();
      wo->woVo = row;
      gm_.gameWoVoAry.push_back(wo);
    }
    for (const auto& row : gm_.configManager->getChengjiuVoAry()) {
      auto record = std::make_shared<GameChengjiuVo>();
      record->chengjiuVo = row;
      gm_.gameChengjiuVoAry.push_back(record);
    }
    clock_.Set(static_cast<double>(start_) + 8 * 3600);
    gm_.initCar = "YES";
    gm_.InitCar();
    for (int i = 0; i < 2; ++i) gm_.gameWoVoAry[static_cast<size_t>(i)]->isJiesuo = "YES";
    gm_.heartTime = now();
    gm_.tlNum = gm_.tlMax;
  }

  // Collects first, then plays in steps of options_.step seconds, which must be above zero or the
  // loop never reaches `end`. Samples are taken on coming back, after each 3600 seconds of steps
  // and at the end.
  void session(int64_t at, double seconds) {
    clock_.Set(static_cast<double>(at));
    sessionStart_ = at;
    const int64_t before = news_;
    comeBack();
    puzzles();
    const int64_t end = at + static_cast<int64_t>(seconds);
    double sinceSample = 0;
    while (now() < end) {
      clock_.Advance(options_.step);
      earn(options_.step);
      act();
      sinceSample += options_.step;
      if (sinceSample >= 3600) {
        sample();
        sinceSample = 0;
      }
    }
    gm_.heartTime = now();
    result_.playedMinutes += seconds / 60;
    sample();
    // Sessions with nothing new, until every nest is owned.
    dry_ = news_ == before && gm_.GetWoNum() < 35 ? dry_ + 1 : 0;
    result_.longestDrySessions = std::max(result_.longestDrySessions, dry_);
  }

  // Back after a while: the offline earnings (the rules' catch-up, taken without a video),
  // a new day's online count, sign-in and shop roll.
  void comeBack() {
    gm_.jstl();
    gm_.addGold(gm_.lixianGold);
    gm_.addZuan(gm_.lixianZuan);
    gm_.addTravel(gm_.lixianQuan);
    gm_.lixianTime = gm_.lixianGold = gm_.lixianZuan = gm_.lixianQuan = 0;
    const int64_t today = TimeTool::GetTimeDate();
    // The day's counters turn over only here, at the start of a session. One that runs past
    // midnight keeps the old day's online count and shop until the player next comes back.
    if (gm_.zaixianTime < today) {
      gm_.zaixianTime = today;
      gm_.zaixianTimeCount = 0;
      gm_.gameZaixianVoAry.clear();
    }
    signIn(today);
    if (gm_.shopTime < today) {
      gm_.shopTime = today;
      shopBought_ = {false, false, false};
      rerolls_ = 0;
      rerolled_ = false;
    }
    sample();
    act();
  }

  // Each puzzle is won at once, without moving the clock here. Running out of levels ends the loop
  // early. The rewards can include skins, hence the stale rate.
  void puzzles() {
    for (int i = 0; i < options_.puzzlesPerSession && gm_.hasGuanKa(); ++i) {
      auto level = gm_.GetRandomGkVo(-1);
      if (!level) return;
      gm_.addGameGKVo(level, 2);
      gm_.addZuan(15);
      for (const ChildParamVo& item : DataTool::getBuildSkinAry(3, 6, 2)) {
        gm_.addSkinNum(item.paramInt, static_cast<int>(item.paramLong));
      }
      for (const ChildParamVo& item : DataTool::getPetBox()) gm_.BuyGift(item.paramInt, 1);
      DataTool::reachChengjiu(GameConst::cj_6, 1);
      rateDirty_ = true;
      ++news_;
    }
  }

  // One sign-in a day and seven in all; a missed day does not set the count back. The day is used
  // up even when its row is missing or its type gives nothing below.
  void signIn(int64_t today) {
    if (gm_.linquDay >= 7 || gm_.linquTime >= today) return;
    auto row = gm_.configManager->GetDay7Vo(gm_.linquDay + 1);
    gm_.linquDay += 1;
    gm_.linquTime = today;
    if (!row) return;
    // What the number means depends on the type: an amount for 2 and 3, but the box to give for 4,
    // and for 6 the skin to give, in an amount of 100.
    const int num = std::atoi(row->num.c_str());
    switch (row->type) {
      case 2:
        if (auto skin = gm_.configManager->getRandomSkin()) gm_.addSkinNum(skin->id, num);
        break;
      case 3:
        gm_.addTravel(num);
        break;
      case 4:
        gm_.BuyGift(num, 1);
        break;
      case 6:
        gm_.addSkinNum(num, 100);
        break;
      default:
        break;
    }
    rateDirty_ = true;
  }

  // Refreshes both cached rates together. earn() relies on that: it calls this before it reads
  // zuanPerHour_, and the other way round it could use an old diamond rate.
  int64_t perMinute() {
    if (rateDirty_) {
      perMinute_ = gm_.getPetMinutesGold(false);
      zuanPerHour_ = gm_.getPetHourZuan(false);
      rateDirty_ = false;
    }
    return perMinute_;
  }

  // Income while playing, collected as it comes.
  void earn(double seconds) {
    // The fraction that cannot be paid is carried over. At 100 gold a minute and steps of one
    // second, 1.67 is owed: the first step pays 1 and keeps 0.67, the second has 2.33 and pays 2.
    goldCarry_ += static_cast<double>(perMinute()) * seconds / 60.0;
    zuanCarry_ += static_cast<double>(zuanPerHour_) * seconds / 3600.0;
    const double gold = std::floor(goldCarry_), zuan = std::floor(zuanCarry_);
    goldCarry_ -= gold;
    zuanCarry_ -= zuan;
    if (gold > 0) gm_.addGold(static_cast<int64_t>(gold));
    if (zuan > 0) {
      gm_.addZuan(static_cast<int64_t>(zuan));
      DataTool::reachChengjiu(GameConst::cj_8, static_cast<int64_t>(zuan));
    }
    gm_.zaixianTimeCount += static_cast<int>(seconds);
  }

  // The order lets each step feed the next: rewards are claimed before money is spent, boxes
  // arrive before they are opened, and a full pen is thinned before pets move to nests. The second
  // deliver() refills the scene places that openBoxes() emptied.
  void act() {
    claimOnline();
    claimAchievements();
    deliver();
    openBoxes();
    merge();
    place();
    buyNests();
    buyBoxes();
    deliver();
  }

  void claimOnline() {
    for (const auto& row : gm_.configManager->getZaixianVoAry()) {
      // Minutes against seconds: a row of 10 is due at 600. The record added below is what stops a
      // second claim until comeBack() clears the list on a new day.
      if (row->time * 60 > gm_.zaixianTimeCount || gm_.getZaixianVo(row->id)) continue;
      auto record = std::make_shared<GameZaixianVo>();
      record->zaixianVo = row;
      record->state = 2;
      gm_.gameZaixianVoAry.push_back(record);
      // Gold is paid as minutes of current income: 30 at 200 a minute gives 6000.
      if (row->type == 1) gm_.addGold(static_cast<int64_t>(row->num) * perMinute());
      if (row->type == 2) {
        if (auto skin = gm_.configManager->getRandomSkin()) gm_.addSkinNum(skin->id, row->num);
        rateDirty_ = true;
      }
      if (row->type == 3) gm_.addTravel(row->num);
    }
  }

  void claimAchievements() {
    for (const auto& a : gm_.gameChengjiuVoAry) {
      // Several levels can be claimed in one call. num is left alone here; the loop ends when the
      // achievement is at its maximum or its total lies above num.
      while (!a->isMax() && a->num >= a->getTotal()) {
        if (a->getRewardType() == 1) gm_.addZuan(a->getReward());
        if (a->getRewardType() == 2) gm_.addTravel(a->getReward());
        a->lv += 1;
      }
    }
  }

  // Arrived gifts into the scene, the warehouse into the car.
  void deliver() {
    for (const auto& gift : gm_.gameGiftVoAry) {
      if (gift->state == GameGiftVo::kOnCar && now() >= gift->time)
        gift->state = GameGiftVo::kArrived;
    }
    for (const auto& gift : gm_.GetGiftCarVoAry()) {
      if (gift->state != GameGiftVo::kArrived || gm_.GetGiftSceneVoAry().size() >= 3) continue;
      gift->state = GameGiftVo::kScene;
      if (gm_.GetGiftCarVoAry().size() <= 2 && !gm_.GetGiftStoreVoAry().empty()) {
        gm_.ChangeStoreGiftVo();
      }
    }
  }

  void openBoxes() {
    for (const auto& gift : gm_.GetGiftSceneVoAry()) {
      if (!gm_.HasLanSpace()) return;
      auto& list = gm_.gameGiftVoAry;
      // The box leaves the game's list while the scene list is being walked, so the two must be
      // separate lists. The scene list's pointer also keeps `gift` alive for the look at its type
      // below.
      list.erase(std::find(list.begin(), list.end(), gift));
      std::shared_ptr<GamePetVo> pet;
      if (!gm_.oneMap.count("pet_1")) {
        gm_.oneMap["pet_1"] = "1";
        pet = gm_.CreateGamePetVo(3, false);
      } else if (!gm_.oneMap.count("pet_2")) {
        gm_.oneMap["pet_2"] = "1";
        pet = gm_.CreateGamePetVo(7, false);
      } else {
        pet = gm_.CreateGamePetVoByT(gift->giftVo ? gift->giftVo->type : 1);
      }
      if (!pet || !pet->petVo) continue;
      const std::string kind = std::to_string(pet->petVo->id);
      if (!gm_.petIdMap.count(kind)) {
        gm_.petIdMap[kind] = 1;
        DataTool::reachChengjiu(GameConst::cj_1, 1);
      }
      DataTool::reachChengjiu(GameConst::cj_4, 1);
      ++result_.boxesOpened;
      ++news_;
    }
  }

  static int Produce(const std::shared_ptr<GamePetVo>& pet) {
    return pet && pet->petVo ? pet->petVo->produce : 0;
  }

  // Three pen pets of one quality into one of the first one's kind with a trait.
  void merge() {
    // Groups are built anew on each pass because a merge changes the pen. The map is sorted, so
    // the lowest quality with three pets without skills goes first, and a refused merge lets the
    // next quality try.
    while (!gm_.HasLanSpace()) {
      std::map<int, std::vector<std::shared_ptr<GamePetVo>>> byQuality;
      for (const auto& pet : gm_.GetLanGamePetVoAry()) {
        if (pet->petVo && pet->skillMap.empty()) byQuality[pet->petVo->type].push_back(pet);
      }
      const size_t penBefore = gm_.GetLanGamePetVoAry().size();
      bool merged = false;
      for (auto& [_, pets] : byQuality) {
        if (pets.size() < 3 || !gm_.mergePets({pets[0]->id, pets[1]->id, pets[2]->id})) continue;
        ++result_.merges;
        ++news_;
        merged = true;
        break;
      }
      // A merge that left the pen as full as before would repeat forever.
      if (!merged || gm_.GetLanGamePetVoAry().size() >= penBefore) break;
    }
    // A full pen that cannot merge while boxes wait: the weakest pen pet is let go for its
    // diamonds, as the pet info lets a player do (its kind stays counted), so the boxes can be
    // opened.
    if (!gm_.HasLanSpace() && !gm_.GetGiftSceneVoAry().empty()) {
      auto pen = gm_.GetLanGamePetVoAry();
      auto worst = *std::min_element(pen.begin(), pen.end(), [](const auto& a, const auto& b) {
        return Produce(a) < Produce(b);
      });
      if (gm_.letGoPet(worst->id) > 0) ++result_.released;
    }
  }

  // The best pets into the nests: the strongest pen pet into a free nest, else in place of
  // the weakest nested pet when that one is weaker (and the pen has room for it). The rules
  // say which pet may go (one of a kind in the nests); a refused pet is not tried again.
  void place() {
    std::set<int> refused;
    // A swap has to raise the nested output, which is why this loop ends. With 40 and 60 in the
    // nests and 50 in the pen, 50 replaces 40; the next pass finds 40 against a weakest of 50 and
    // stops.
    for (;;) {
      std::shared_ptr<GamePetVo> best;
      for (const auto& pet : gm_.GetLanGamePetVoAry()) {
        if (refused.count(pet->id) || (best && Produce(pet) <= Produce(best))) continue;
        best = pet;
      }
      if (!best) return;
      std::shared_ptr<GameWoVo> target = gm_.HasWoSpace();
      if (!target) {
        for (const auto& wo : gm_.gameWoVoAry) {
          if (wo->isJiesuo != "YES" || !wo->gamePetVo) continue;
          if (!target || Produce(wo->gamePetVo) < Produce(target->gamePetVo)) target = wo;
        }
        if (!target || Produce(target->gamePetVo) >= Produce(best)) return;
      }
      // Kept before releasePet() empties the nest, so that the former pet can go back if the rules
      // refuse the new one. The rate is marked stale only when the new pet stays.
      const int former = target->gamePetVo ? target->gamePetVo->id : 0;
      if (former != 0 && !gm_.releasePet(*target)) return;
      if (gm_.placePet(*target, best->id)) {
        rateDirty_ = true;
        continue;
      }
      refused.insert(best->id);
      if (former != 0) gm_.placePet(*target, former);
    }
  }

  // Indexes 0 to 12 are region 1, 13 to 24 region 2 and the rest region 3. These bounds match the
  // nest counts that openRegions() waits for, and a region is open when it is at most woSuoIndex +
  // 1.
  int regionOf(size_t index) const { return index < 13 ? 1 : index < 25 ? 2 : 3; }

  void openRegions() {
    const int nests = gm_.GetWoNum();
    if (gm_.woSuoIndex < 1 && nests >= 13) {
      gm_.woSuoIndex = 1;
      result_.region2 = moment();
    }
    if (gm_.woSuoIndex < 2 && nests >= 25) {
      gm_.woSuoIndex = 2;
      result_.region3 = moment();
    }
  }

  // The cheapest locked gold nest the player may buy now: its region open, enough pet kinds.
  std::shared_ptr<GameWoVo> cheapestNest() const {
    std::shared_ptr<GameWoVo> best;
    const int kinds = gm_.GetGamePetNum();
    for (size_t i = 0; i < gm_.gameWoVoAry.size(); ++i) {
      const auto& wo = gm_.gameWoVoAry[i];
      if (wo->isJiesuo == "YES" || regionOf(i) > gm_.woSuoIndex + 1) continue;
      if (kinds < GameManager::SpeciesNeeded(wo->woVo->type) || wo->woVo->unlock != 1) continue;
      if (!best || wo->woVo->cost < best->woVo->cost) best = wo;
    }
    return best;
  }

  // The price of the first locked diamond nest (0 when none is left).
  int64_t diamondNestCost() const {
    for (const auto& wo : gm_.gameWoVoAry) {
      if (wo->isJiesuo != "YES" && wo->woVo->unlock != 1) return wo->woVo->cost;
    }
    return 0;
  }

  // One nest is bought per pass, with diamond nests tried before gold ones. The next pass starts
  // over with fresh regions and prices, since the nest just bought may have opened a region.
  void buyNests() {
    for (;;) {
      openRegions();
      // Gold nests first, cheapest first; a diamond nest whenever the diamonds are there.
      bool bought = false;
      const int kinds = gm_.GetGamePetNum();
      for (size_t i = 0; i < gm_.gameWoVoAry.size() && !bought; ++i) {
        const auto& wo = gm_.gameWoVoAry[i];
        if (wo->isJiesuo == "YES" || regionOf(i) > gm_.woSuoIndex + 1) continue;
        if (kinds < GameManager::SpeciesNeeded(wo->woVo->type) || wo->woVo->unlock == 1) continue;
        if (gm_.zuan >= wo->woVo->cost && gm_.buyWo(*wo)) {
          bought = true;
          unlocked();
        }
      }
      auto next = cheapestNest();
      if (!bought && next && gm_.gold >= next->woVo->cost && gm_.buyWo(*next)) {
        bought = true;
        unlocked();
      }
      if (!bought) return;
    }
  }

  // Bookkeeping of a nest the rules have just sold.
  void unlocked() {
    if (!result_.firstPurchase) result_.firstPurchase = moment();
    const int n = gm_.GetWoNum();
    if (n >= 13 && !result_.nests13) result_.nests13 = moment();
    if (n >= 25 && !result_.nests25) result_.nests25 = moment();
    if (n >= 35 && !result_.nests35) result_.nests35 = moment();
    ++news_;
    place();
  }

  // Pet kinds of a quality not obtained yet.
  int missingKinds(int quality) const {
    int missing = 0;
    for (const auto& row : gm_.configManager->petVoAry) {
      missing += row->type == quality && !gm_.petIdMap.count(std::to_string(row->id));
    }
    return missing;
  }

  // The shop: the two gold boxes of the day, then up to ten re-rolls a day at 1000 and 2000
  // gold, and the diamond box when only rarer kinds are missing — whenever a box is of use
  // (an empty nest, or kinds short for the next nest tier), the car is not full, and it does
  // not eat the next nest's price.
  void buyBoxes() {
    const int level = gm_.GetWoLv();
    if (gm_.GetWoNum() <= 3 || level < 1) return;
    for (;;) {
      int waiting = 0;
      for (const auto& gift : gm_.gameGiftVoAry) waiting += gift->state != GameGiftVo::kScene;
      if (waiting >= 3) return;
      auto next = cheapestNest();
      const int kinds = gm_.GetGamePetNum();
      // Looks one tier past the next nest: when that nest is of type 2, kinds are short until
      // there are enough for type 3.
      const bool kindsShort = !next || kinds < GameManager::SpeciesNeeded(next->woVo->type + 1);
      if (!gm_.HasWoSpace() && !kindsShort) return;
      const int64_t reserve = next ? next->woVo->cost : 0;
      const bool commonLeft = missingKinds(1) + missingKinds(2) > 0;
      bool bought = false;
      for (int slot = 0; slot < 2 && !bought; ++slot) {
        if (shopBought_[static_cast<size_t>(slot)]) continue;
        // At level 2 the two boxes cost 6000 and 12000; after a re-roll they cost 1000 and 2000
        // until comeBack() sees a new day.
        const int64_t price = static_cast<int64_t>(rerolled_ ? 1000 : level * 3000) * (slot + 1);
        // A next nest of 50000 must still be payable afterwards, so a 6000 box needs 56000. With
        // qualities 1 and 2 complete, gold boxes are bought only while a nest is empty.
        if (gm_.gold - price < reserve || (!commonLeft && !gm_.HasWoSpace())) continue;
        gm_.spendGold(price);
        shopBought_[static_cast<size_t>(slot)] = true;
        gm_.BuyGift(slot + 1, 1);
        bought = true;
      }
      if (!bought && !shopBought_[2] && !commonLeft && kindsShort &&
          gm_.zuan - 100 >= diamondNestCost()) {
        gm_.spendZuan(100);
        shopBought_[2] = true;
        // A draw below 30 picks box 4, otherwise box 3. It comes from the run's seeded source, so
        // an added or moved draw changes the ones that follow.
        gm_.BuyGift(Random::Get().Range(0, 100) < 30 ? 4 : 3, 1);
        bought = true;
      }
      if (bought) {
        ++news_;
        continue;
      }
      // Everything of use bought: a re-roll when there is gold for it.
      if (rerolls_ >= 10 || gm_.gold - 3000 < reserve) return;
      // Reached only with at least 3000 gold above the reserve, the price of both re-rolled boxes
      // together. The re-roll itself takes no gold, and it frees the diamond slot as well.
      ++rerolls_;
      rerolled_ = true;
      shopBought_ = {false, false, false};
    }
  }

  void sample() {
    Sample s;
    s.day = day();
    s.gold = gm_.gold;
    s.goldPerMinute = perMinute();
    s.nests = gm_.GetWoNum();
    s.pets = static_cast<int>(gm_.gamePetVoAry.size());
    s.kinds = gm_.GetGamePetNum();
    s.zuan = gm_.zuan;
    std::set<int> kinds;
    for (const auto& wo : gm_.gameWoVoAry) {
      if (wo->isJiesuo == "YES" && wo->woVo) s.topTier = std::max(s.topTier, wo->woVo->type);
      if (!wo->gamePetVo || !wo->gamePetVo->petVo) continue;
      ++s.nestedPets;
      kinds.insert(wo->gamePetVo->petVo->id);
    }
    s.nestedKinds = static_cast<int>(kinds.size());
    result_.samples.push_back(s);
  }

  const Options& options_;
  ManualClock& clock_;
  GameManager& gm_;
  const int64_t start_;
  int64_t sessionStart_ = 0;
  Result result_;
  bool rateDirty_ = true;
  int64_t perMinute_ = 0;
  int64_t zuanPerHour_ = 0;
  double goldCarry_ = 0;
  double zuanCarry_ = 0;
  std::array<bool, 3> shopBought_{};
  int rerolls_ = 0;
  bool rerolled_ = false;
  // Counts finished puzzles, opened boxes, merges, and bought nests and boxes; session() compares
  // it before and after to find a session without any.
  int64_t news_ = 0;
  int dry_ = 0;
};

std::string Days(const std::optional<Moment>& m) {
  if (!m) return "never";
  char text[96];
  std::snprintf(text, sizeof text, "day %.2f, after %.0f minutes of play", m->day,
                m->playedMinutes);
  return text;
}

}  // namespace

std::optional<Result> Play(const Options& options, const std::string& assetsDir,
                           std::string* error) {
  // The clock, random source and GameManager are shared by the whole process, so two runs must not
  // overlap and nothing else may use them meanwhile.
  const Clock* oldClock = &TimeTool::GetClock();
  ManualClock clock;
  SeededRandom random(options.seed);
  TimeTool::SetClock(&clock);
  Random::Set(&random);
  GameManager::ResetForTests();
  GameManager& gm = GameManager::Instance();
  gm.localManager = std::make_unique<NullSaveStore>();  // a run keeps nothing
  gm.configManager->setAssetsDir(assetsDir);
  std::optional<Result> result;
  if (gm.configManager->initData(error)) result = Player(options, clock).run();
  // Runs after a failed load too. `clock` and `random` are locals, so the game and both global
  // pointers must let go of them before this returns.
  GameManager::ResetForTests();
  Random::Set(nullptr);
  TimeTool::SetClock(oldClock);
  return result;
}

std::string Csv(const Result& result) {
  std::string out = "day,gold,gold_per_minute,nests,pets,kinds,zuan\n";
  char line[160];
  for (const Sample& s : result.samples) {
    std::snprintf(line, sizeof line, "%.4f,%lld,%lld,%d,%d,%d,%lld\n", s.day,
                  static_cast<long long>(s.gold), static_cast<long long>(s.goldPerMinute), s.nests,
                  s.pets, s.kinds, static_cast<long long>(s.zuan));
    out += line;
  }
  return out;
}

// A milestone not reached prints as never, and without samples the line on the final state is left
// out. Each formatted line must fit the 200 characters of the buffer, or snprintf cuts it.
std::string Summary(const Result& result, const Options& options) {
  std::string out;
  char line[200];
  std::snprintf(line, sizeof line,
                "days played: %d (%zu sessions a day, %.0f minutes in all, %d puzzle a session, "
                "seed %llu)\n",
                options.days, options.sessions.size(), result.playedMinutes,
                options.puzzlesPerSession, static_cast<unsigned long long>(options.seed));
  out += line;
  out += "first purchase: " + Days(result.firstPurchase) + "\n";
  out += "13 nests: " + Days(result.nests13) + "\n";
  out += "25 nests: " + Days(result.nests25) + "\n";
  out += "35 nests: " + Days(result.nests35) + "\n";
  out += "region 1 opens: day 0.00 (open from the start)\n";
  out += "region 2 opens: " + Days(result.region2) + "\n";
  out += "region 3 opens: " + Days(result.region3) + "\n";
  if (!result.samples.empty()) {
    const Sample& last = result.samples.back();
    std::snprintf(
        line, sizeof line,
        "at the end: %d nests, %lld gold a minute, %d pet kinds, %d pets, %lld diamonds\n",
        last.nests, static_cast<long long>(last.goldPerMinute), last.kinds, last.pets,
        static_cast<long long>(last.zuan));
    out += line;
  }
  std::snprintf(line, sizeof line,
                "boxes opened: %d, merges: %d, pets released: %d, longest run of sessions with "
                "nothing new: %d\n",
                result.boxesOpened, result.merges, result.released, result.longestDrySessions);
  out += line;
  return out;
}

}  // namespace balance
