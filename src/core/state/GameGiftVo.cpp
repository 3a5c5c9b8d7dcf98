#include "core/state/GameGiftVo.h"

#include "core/config/GiftVo.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"

SaveGameGiftVo GameGiftVo::getSaveGameGiftVo() const {
  return {giftVo ? giftVo->id : 0, state, time};
}

std::shared_ptr<GameGiftVo> GameGiftVo::parse(const SaveGameGiftVo& vo) {
  auto gift = std::make_shared<GameGiftVo>();
  // Gift rows are looked up by type: a saved gift comes back as the kind whose type is its id.
  gift->giftVo = GameManager::Instance().configManager->GetGiftVoBy(vo.id);
  gift->state = vo.state;
  gift->time = vo.time;
  if (gift->state == kOnCar && gift->time <= TimeTool::GetTimeStamp()) gift->state = kArrived;
  return gift;
}
