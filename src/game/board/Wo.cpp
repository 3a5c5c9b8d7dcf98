/*
 * Runs one nest: its picture, lock and price, the pet inside, and the earnings that pet builds up.
 * A record arrives through updateData, and placing or unlocking changes it through GameManager,
 * after which SyncProduction starts or stops the timer to match. Each timer tick calls Produce,
 * which adds to GameManager's pending maps under the pet's id string, and GetGold later empties
 * those maps into rewards. Earnings belong to the pet's key and not to the nest, so they must be
 * collected while the pet is still in the nest.
 */
#include "game/board/Wo.h"

#include <algorithm>
#include <cmath>

#include "core/config/WoVo.h"
#include "core/events/GameEvent.h"
#include "core/random/RandomSource.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "core/tools/GameTool.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/board/BoardIdle.h"
#include "game/board/Chongwuwo.h"
#include "game/board/ProductionSave.h"
#include "game/pets/PetFrames.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/Effect.h"

namespace {
constexpr const char* kBubbleGold = "gold";
constexpr const char* kBubbleZuan = "gold_zuan";
constexpr const char* kBubbleQuan = "gold_quan";

GameManager& Gm() { return GameManager::Instance(); }

// Species needed before a nest of tier `type` can be bought.
int SpeciesNeeded(int type) { return GameManager::SpeciesNeeded(type); }
}  // namespace

void Wo::Awake() {
  tran_gold->SetActive(false);
  tran_arrow->SetActive(false);
}

void Wo::Start() {
  removeListener_ = EventSubscription(GameEvent::removepet_wo, [this](const BaseEventVo* vo) {
    // The event is heard by every started nest; only the one whose id it carries acts. GetGold
    // must come before setPet(0), since it finds the pending earnings through the pet in the nest
    // and gives up once there is none.
    if (!vo || vo->valint != id || !HasPet()) return;
    GetGold(true);
    setPet(0);
  });
}

void Wo::SyncProduction() {
  const bool busy = IsUnlocked() && HasPet();
  // Safe to call repeatedly: when the timer already matches the nest's state nothing happens, so a
  // refresh never restarts a count that is under way. A stopped timer loses its elapsed time and
  // starts again with the last ranTime.
  if (busy == IsRunning(produceTimer_)) return;
  if (!busy) {
    StopTimer(produceTimer_);
    return;
  }
  // A long frame gives one tick, not several; the count starts again from 0 after each.
  produceTimer_ = StartTimer(ranTime, [this] { Produce(); });
}

void Wo::Produce() {
  if (!HasPet()) return;
  GameManager& gm = Gm();
  ranTime = kIntervals[Random::Get().Range(0, 3)];
  // The running timer still has its old period, so changing ranTime alone would not alter the
  // rhythm.
  SetTimerPeriod(produceTimer_, ranTime);
  const GamePetVo& pet = *gameWoVo->gamePetVo;
  const int rate = gameWoVo->woVo ? gameWoVo->woVo->rate : 1;
  const std::string key = gameWoVo->GetPetIdStr();

  // The tick's share of the minute's gold, in whole numbers (exact at any size).
  const int64_t perMinute = pet.GetGoldMinutes(true, rate);
  // Multiplying before dividing keeps the precision: 100 a minute with ranTime 20 gives 2000 / 60
  // = 33, the remainder being dropped.
  const int64_t gold = perMinute * static_cast<int64_t>(ranTime) / 60;
  gm.petGoldMap[key] += gold;
  // Hourly rates are too small for whole numbers per tick, so they gather as fractions: 6 an hour
  // with ranTime 20 adds 6 / 180, about 0.033. Tickets below work the same way.
  if (const int zuan = pet.GetZuanHours(true, rate); zuan > 0)
    gm.petZuanMap[key] += static_cast<float>(zuan) / (3600.f / static_cast<float>(ranTime));
  if (const int quan = pet.GetQuanHours(true, rate); quan > 0)
    gm.petQuanMap[key] += static_cast<float>(quan) / (3600.f / static_cast<float>(ranTime));

  if (!tran_gold->ActiveSelf()) tran_gold->SetActive(true);
  SetBubbleSprite(PendingBubbleSprite());

  gm.markProduced({SaveRecord::PetGold, SaveRecord::PetZuan, SaveRecord::PetQuan});
}

// The later check wins: one whole ticket beats one whole diamond, and gold is the fallback. With
// 1.2 diamonds and 1.0 tickets pending the result is gold_quan; with 0.9 of each it is gold.
std::string Wo::PendingBubbleSprite() const {
  const GameManager& gm = Gm();
  const std::string key = gameWoVo ? gameWoVo->GetPetIdStr() : std::string();
  std::string name = kBubbleGold;
  if (auto it = gm.petZuanMap.find(key); it != gm.petZuanMap.end() && it->second >= 1)
    name = kBubbleZuan;
  if (auto it = gm.petQuanMap.find(key); it != gm.petQuanMap.end() && it->second >= 1)
    name = kBubbleQuan;
  return name;
}

SpriteRenderer* Wo::BubbleImage() const { return img_bubble; }

void Wo::SetBubbleSprite(const std::string& name) {
  // Produce and every refresh come through here, so an unchanged name is dropped before it reaches
  // the renderer.
  if (name == spriteName) return;
  spriteName = name;
  if (SpriteRenderer* image = BubbleImage()) image->SetSprite("wo", name);
}

void Wo::updateData(std::shared_ptr<GameWoVo> record) {
  GameManager& gm = Gm();
  const int owned = gm.GetGamePetNum();
  // The new record is shared between the global list and this nest, so a later unlock or placement
  // is seen by both.
  if (!record) {
    record = std::make_shared<GameWoVo>();
    record->isJiesuo = "NO";
    record->woVo = gm.configManager->GetWoVoBy(id);
    gm.gameWoVoAry.push_back(record);
    gm.markChanged(SaveRecord::Wo);
  }
  gameWoVo = std::move(record);
  if (HasPet()) {
    // The bubble depends on the key being present, not on the amount, so a pending entry of 0
    // still shows it.
    const bool pending = gm.petGoldMap.count(gameWoVo->GetPetIdStr()) > 0;
    tran_gold->SetActive(pending);
    if (pending) SetBubbleSprite(PendingBubbleSprite());
  } else {
    tran_gold->SetActive(false);
  }
  const WoVo* vo = gameWoVo->woVo.get();
  if (img_rate) img_rate->SetActive(vo && vo->rate == 2);
  if (IsUnlocked()) {
    tran_suo->SetActive(false);
    img_wo->SetSprite("wo", vo && vo->rate == 2 ? "wo_2" : "wo");
  } else {
    tran_suo->SetActive(true);
    img_wo->SetSprite("wo", "wo_lock");
    const int needed = vo ? SpeciesNeeded(vo->type) : 0;
    // Under a closed region's cover a nest shows no price.
    const bool regionOpen = gm.woSuoIndex >= RegionNeeded();
    // priced implies vo is set, which is what lets the lines below read vo->cost and vo->unlock
    // without another check.
    const bool priced = vo && owned >= needed && regionOpen;
    if (price_bg) price_bg->SetActive(regionOpen && vo);
    txt_gold->SetText(priced ? GameTool::getBigStrCHN(vo->cost) : std::string());
    img_gold->GetNode()->SetActive(priced);
    if (priced) img_gold->SetSprite("ui", vo->unlock == 1 ? "gold" : "zuan");
    // Until the price shows, the nest says what it waits for.
    if (txt_need)
      txt_need->SetText(priced || !vo || !regionOpen ? std::string()
                                                     : "需" + std::to_string(needed) + "种宠物");
  }
  setEffectPet();
}

// The rules in GameManager decide; the picture and timer are refreshed whether the move was
// accepted or refused, so they follow the record as it then stands.
bool Wo::setPet(int petId) {
  if (!gameWoVo) return false;
  GameManager& gm = Gm();
  const bool moved = petId != 0 ? gm.placePet(*gameWoVo, petId) : gm.releasePet(*gameWoVo);
  setEffectPet();
  return moved;
}

void Wo::OnJiesuo() {
  if (Chongwuwo::Input().isDrag || !gameWoVo || !gameWoVo->woVo) return;
  GameManager& gm = Gm();
  const WoVo& vo = *gameWoVo->woVo;
  // Species are checked before the region, so a nest failing both reports the species. Needing 5
  // with 3 owned, the prompt asks for 2 more.
  if (gameWoVo->isJiesuo == "NO" && gm.GetGamePetNum() < SpeciesNeeded(vo.type)) {
    SceneTool::prompt("还需" + std::to_string(SpeciesNeeded(vo.type) - gm.GetGamePetNum()) +
                      "不同宠物");
    return;
  }
  if (gameWoVo->isJiesuo != "NO") return;
  // A nest of a region that is not open yet cannot be bought.
  if (gm.woSuoIndex < RegionNeeded()) {
    SceneTool::prompt("请先开启该区域");
    return;
  }
  const std::string text = "是否消耗 " + GameTool::getBigStrCHN(vo.cost) +
                           (vo.unlock == 1 ? " 金币解锁" : " 钻石解锁") +
                           (vo.rate == 2 ? "1倍窝" : "普通窝") + "？";
  // A purchase is asked with a way out (取消) beside 确定.
  ComponentRef self = Ref();
  SceneTool::alert(
      text, "",
      [self] {
        // The answer comes later, when the nest may be gone, so it is looked up again through the
        // reference instead of capturing this.
        if (auto* wo = static_cast<Wo*>(self.Get())) wo->BuyConfirmed();
      },
      2);
}

void Wo::BuyConfirmed() {
  if (!gameWoVo || !gameWoVo->woVo) return;
  GameManager& gm = Gm();
  // A refused purchase ends here with the nest still locked; the steps below rely on the record
  // having been changed by buyWo.
  if (!gm.buyWo(*gameWoVo)) return;
  Unlock(true);
  if (gameWoVo->woVo->unlock == 1 && gm.ydIndex == 7 && !gm.GetLanGamePetVoAry().empty()) {
    const Vector3 p = GetNode()->WorldPosition();
    DataTool::showYindao(8, p.x, p.y + 0.7f, p.z);
  }
  // A new nest with no pet to fill it: say where the next pet comes from.
  if (!penPetMayBeNested(gm))
    SceneTool::prompt(gm.GetGiftSceneVoAry().empty() ? kWhereNextPetComesFrom : kOpenABox);
}

void Wo::zhijiesuo() {
  if (!gameWoVo) return;
  Gm().unlockWo(*gameWoVo);
  Unlock(false);
}

// Call only after the record has been unlocked: SyncProduction reads the record, and gameWoVo is
// used without a null check.
void Wo::Unlock(bool bought) {
  tran_suo->SetActive(false);
  SyncProduction();
  img_wo->SetSprite("wo", gameWoVo->woVo && gameWoVo->woVo->rate == 2 ? "wo_2" : "wo");
  if (bought) SceneTool::prompt("解锁成功");
}

void Wo::setMove(bool shown) {
  isMove = shown;
  // The arrow's tween loops forever, so it is ended first in both cases; otherwise a second call
  // would stack another on it. The position is then reset, making each bounce run between heights
  // 1 and 0.5.
  Tweens::Kill(tran_arrow);
  if (!shown) {
    tran_arrow->SetActive(false);
    return;
  }
  tran_arrow->SetLocalPosition({0, 1, 0});
  tran_arrow->SetActive(true);
  Tweens::LocalMoveY(tran_arrow, 0.5f, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void Wo::showPet() { setEffectPet(); }

// Only the picture stops. The pet stays in the record and goes on earning, and showPet brings it
// back.
void Wo::hidePet() { effect_pet->stop(); }

void Wo::showGold() {
  const bool shown = HasPet() && Gm().petGoldMap.count(gameWoVo->GetPetIdStr()) > 0;
  tran_gold->SetActive(shown);
  if (shown) SetBubbleSprite(PendingBubbleSprite());
}

// Pending earnings are untouched, so the next production tick shows the bubble again.
void Wo::hideGold() { tran_gold->SetActive(false); }

bool Wo::IsGoldShown() const { return tran_gold->ActiveInHierarchy(); }

void Wo::GetGold(bool withPrompt) {
  hideGold();
  if (!HasPet()) return;
  GameManager& gm = Gm();
  const std::string key = gameWoVo->GetPetIdStr();
  if (auto it = gm.petGoldMap.find(key); it != gm.petGoldMap.end()) {
    ChildParamVo gold = ChildParamVo::Reward("gold", 0, it->second);
    Vector3 from = GetNode()->WorldPosition();
    if (SpriteRenderer* image = BubbleImage()) from = image->GetNode()->WorldPosition();
    gold.position_x = from.x;
    gold.position_y = from.y;
    gold.position_z = from.z;
    // Erasing ends the iterator, so the amount was put into the reward first and the prompt below
    // reads it from there.
    gm.petGoldMap.erase(it);
    gm.markChanged(SaveRecord::PetGold);
    gm.grantRewards({gold}, 1, false);
    if (withPrompt && gold.paramLong > 0)
      SceneTool::prompt("获得" + std::to_string(gold.paramLong) + "金币");
  }
  CollectWhole(gm.petZuanMap, key, "zuan", withPrompt, "钻石", GameConst::cj_8);
  CollectWhole(gm.petQuanMap, key, "travel", withPrompt, "券", GameConst::cj_11);
}

// Whole diamonds or tickets of the pet's pending fraction go to `purse`; the fraction stays.
// The achievement hears of the collection even when nothing whole was pending.
void Wo::CollectWhole(FractionMap& pending, const std::string& key, const char* rewardKind,
                      bool withPrompt, const char* unit, int achievement) {
  auto it = pending.find(key);
  // A pet with no entry in this map leaves early, without a save mark, a reward or an achievement
  // call.
  if (it == pending.end()) return;
  GameManager& gm = Gm();
  // With 2.75 pending, 2 are paid out and 0.75 stays towards the next whole one.
  const int whole = static_cast<int>(std::floor(it->second));
  if (whole > 0) it->second -= static_cast<float>(whole);
  // The save record is chosen by the map's address, so callers must pass GameManager's own map; a
  // copy would be marked as tickets.
  gm.markChanged(&pending == &gm.petZuanMap ? SaveRecord::PetZuan : SaveRecord::PetQuan);
  gm.grantRewards({ChildParamVo::Reward(rewardKind, 0, std::max(whole, 0))}, 1, false);
  if (withPrompt && whole > 0) SceneTool::prompt("获得" + std::to_string(whole) + unit);
  DataTool::reachChengjiu(achievement, whole);
}

Vector3 Wo::GetPetPos() const { return effect_pet->GetNode()->WorldPosition(); }

void Wo::setEffectPet() {
  SyncProduction();
  // Production was settled just above, so a pet without petVo shows no picture yet still earns.
  if (!HasPet() || !gameWoVo->gamePetVo->petVo) {
    sprAry.clear();
    effect_pet->stop();
    return;
  }
  sprAry = PetFrames::Of(*gameWoVo->gamePetVo->petVo);
  effect_pet->setSprites(sprAry);
  effect_pet->setSp(static_cast<int>(Random::Get().Range(5, 8)));
  effect_pet->play(true, false);
}
