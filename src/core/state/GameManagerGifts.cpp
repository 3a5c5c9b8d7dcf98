// Gifts (pet boxes), the store and the delivery car.
#include "core/config/BuildSkinVo.h"
#include "core/config/FishVo.h"
#include "core/config/GiftVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/state/PeisongEventVo.h"
#include "core/time/TimeTool.h"

namespace {
// Tracks every gift as one entry in gameGiftVoAry whose state says whether it is in store, on the
// car, arrived or in the scene. The getters are filtered views in list order, cut off at a limit,
// and share the entries rather than copying them. BuyGift adds to the store and loads the car
// while it has room, and ChangeStoreGiftVo loads a stored gift later.
GameGiftVoList FirstInStates(const GameGiftVoList& gifts, int low, int high, size_t limit) {
  GameGiftVoList found;
  for (const auto& gift : gifts) {
    if (found.size() >= limit) break;
    if (gift->state >= low && gift->state <= high) found.push_back(gift);
  }
  return found;
}

void PutOnCar(GameGiftVo& gift) {
  gift.state = GameGiftVo::kOnCar;
  gift.time = TimeTool::GetTimeStamp() + (gift.giftVo ? gift.giftVo->time : 0);
}
}  // namespace

GameGiftVoList GameManager::GetGiftStoreVoAry() const {
  return FirstInStates(gameGiftVoAry, GameGiftVo::kStore, GameGiftVo::kStore, gameGiftVoAry.size());
}

GameGiftVoList GameManager::GetGiftCarVoAry() const {
  // Gifts on the way and gifts that have arrived both take up car places, so the two state values
  // must stay next to each other.
  return FirstInStates(gameGiftVoAry, GameGiftVo::kOnCar, GameGiftVo::kArrived, kCarCapacity);
}

GameGiftVoList GameManager::GetGiftSceneVoAry() const {
  return FirstInStates(gameGiftVoAry, GameGiftVo::kScene, GameGiftVo::kScene, kSceneCapacity);
}

void GameManager::BuyGift(int type, int num) {
  for (int i = 0; i < num; ++i) {
    auto gift = std::make_shared<GameGiftVo>();
    gift->giftVo = configManager->GetGiftVoBy(type);
    gift->state = GameGiftVo::kStore;
    gift->time = 0;
    gameGiftVoAry.push_back(gift);
    // The new gift is still in store here, so it does not count itself. With one place left and
    // num 3, the first goes on the car and two stay stored.
    if (static_cast<int>(GetGiftCarVoAry().size()) <= kCarCapacity - 1) PutOnCar(*gift);
  }
  markChanged(SaveRecord::Gift);
}

void GameManager::ChangeStoreGiftVo() {
  for (const auto& gift : gameGiftVoAry) {
    if (gift->state == GameGiftVo::kStore) {
      // Room on the car is not checked here, so the caller has to establish it first.
      PutOnCar(*gift);
      return;
    }
  }
}

void GameManager::InitCar() {
  for (int i = 0; i < 2; ++i) {
    auto gift = std::make_shared<GameGiftVo>();
    gift->giftVo = configManager->GetGiftVoBy(1);
    gift->state = GameGiftVo::kScene;
    gift->time = 0;
    gameGiftVoAry.push_back(gift);
    EventBus::Instance().post(GameEvent::carsong, std::make_shared<PeisongEventVo>(gift));
  }
  markChanged(SaveRecord::Gift);
}

int GameManager::GetRandomGiftType() const {
  // Summed buffs are percentages: 15 from skins and 10 from fish give 0.25.
  const double q = static_cast<double>(GetSkinQ() + GetFishQ()) / 100.0;
  if (auto gift = configManager->GetRandomGiftVo(q)) return gift->type;
  // A draw that lands exactly on the top of the range belongs to the last kind.
  if (!configManager->giftVoAry.empty()) return configManager->giftVoAry.back()->type;
  return 0;
}

int GameManager::GetSkinQ() const {
  int sum = 0;
  for (const auto& skin : gameBuildSkinVoAry) {
    if (skin->buildSkinVo &&
        (skin->state == GameBuildSkinVo::kOwned || skin->state == GameBuildSkinVo::kInUse)) {
      sum += skin->buildSkinVo->buff;
    }
  }
  return sum;
}

int GameManager::GetFishQ() const {
  int sum = 0;
  for (const auto& fish : gameFishVoAry) {
    if (fish->fishVo) sum += fish->fishVo->buff;
  }
  return sum;
}
