// The one checked way the player's wealth and holdings change.
#include <string>

#include "core/config/WoVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "core/tools/PromptSink.h"

namespace {
// Gives back false so that a spend can show its prompt and fail in one statement.
bool Refuse(const char* prompt) {
  PromptSink::Get().ShowText(prompt);
  return false;
}

// Spends `cost` of an amount kept in the base record, then marks it and announces it.
bool SpendBaseAmount(GameManager& gm, int& amount, int64_t cost, const char* shortPrompt) {
  // A negative cost is refused as well, since subtracting it would add to the amount. Past this
  // test cost lies between 0 and amount, so the cast to int keeps its value.
  if (cost < 0 || amount < cost) return Refuse(shortPrompt);
  amount -= static_cast<int>(cost);
  gm.markChanged(SaveRecord::Base);
  EventBus::Instance().post(GameEvent::update_base);
  return true;
}
}  // namespace

bool GameManager::spendGold(int64_t cost) {
  // Gold is 64-bit and goes through reduceGold, so it can't share SpendBaseAmount, which takes an
  // int.
  if (cost < 0 || gold < cost) return Refuse(kShortGold);
  reduceGold(cost);
  markChanged(SaveRecord::Base);
  return true;
}

bool GameManager::spendZuan(int64_t cost) { return SpendBaseAmount(*this, zuan, cost, kShortZuan); }

bool GameManager::spendTravel(int64_t cost) {
  return SpendBaseAmount(*this, travelNum, cost, kShortTravel);
}

// Stamina belongs to the time save, so this marks Time where the other spends mark Base.
bool GameManager::spendTili(int cost) {
  if (cost < 0 || tlNum < cost) return Refuse(kShortTili);
  tlNum -= cost;
  markChanged(SaveRecord::Time);
  EventBus::Instance().post(GameEvent::update_base);
  return true;
}

bool GameManager::spendFood(int kind) {
  // A kind outside the list or an empty stock gives false with no prompt, unlike the other spends.
  if (kind < 0 || kind >= static_cast<int>(petFoodNumAry.size()) || petFoodNumAry[kind] <= 0)
    return false;
  petFoodNumAry[kind] -= 1;
  markChanged(SaveRecord::Base);
  return true;
}

void GameManager::grantFood(int kind, int num) {
  if (kind < 0 || kind >= static_cast<int>(petFoodNumAry.size()) || num <= 0) return;
  petFoodNumAry[kind] += num;
  markChanged(SaveRecord::Base);
}

// The sum is not held to tlMax: a grant may lift stamina above it, and jstl leaves that surplus
// alone because it refills only below tlMax.
void GameManager::grantTili(int num) {
  if (num <= 0) return;
  tlNum += num;
  markChanged(SaveRecord::Time);
  EventBus::Instance().post(GameEvent::update_base);
}

bool GameManager::unlockLanSlot(int k) {
  if (k < 0 || k >= static_cast<int>(petLanAry.size()) || petLanAry[k] == 1) return false;
  petLanAry[k] = 1;
  markChanged(SaveRecord::Base);
  EventBus::Instance().post(GameEvent::update_petlan);
  return true;
}

bool GameManager::buyLanSlot(int k, int64_t price) {
  // The same test as in unlockLanSlot, made before paying, so a bad or already open slot costs no
  // diamonds.
  if (k < 0 || k >= static_cast<int>(petLanAry.size()) || petLanAry[k] == 1) return false;
  if (!spendZuan(price)) return false;
  return unlockLanSlot(k);
}

bool GameManager::buyWo(GameWoVo& wo) {
  if (wo.isJiesuo != "NO" || !wo.woVo) return false;
  const WoVo& vo = *wo.woVo;
  // Tested before any payment. With 5 kinds needed and 3 owned, the prompt asks for 2 more.
  if (const int short_ = SpeciesNeeded(vo.type) - GetGamePetNum(); short_ > 0) {
    PromptSink::Get().ShowText("还需" + std::to_string(short_) + "不同宠物");
    return false;
  }
  // An unlock value of 1 means the nest costs gold, any other value diamonds. A failed spend has
  // already shown its own prompt.
  if (vo.unlock == 1 ? !spendGold(vo.cost) : !spendZuan(vo.cost)) return false;
  unlockWo(wo);
  EventBus::Instance().post(GameEvent::jiesuo_wo);
  return true;
}

// Takes no payment; buyWo pays first. A nest already open is left alone, so its achievement step
// is not counted twice.
void GameManager::unlockWo(GameWoVo& wo) {
  if (wo.isJiesuo != "NO") return;
  wo.isJiesuo = "YES";
  markChanged({SaveRecord::Base, SaveRecord::Wo});
  DataTool::reachChengjiu(GameConst::cj_2, 1);
}
