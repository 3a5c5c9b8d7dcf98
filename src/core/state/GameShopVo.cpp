/*
 * Copies a shop offer field by field to and from its save record, with no config lookup.
 */
#include "core/state/GameShopVo.h"

SaveGameShopVo GameShopVo::getSaveGameShopVo() const {
  // Filled by position: all seven fields are int, so a changed order in SaveGameShopVo would still
  // compile and mix up values.
  return {box_type, id, state, buyGold, buyZuan, num, food_type};
}

std::shared_ptr<GameShopVo> GameShopVo::parse(const SaveGameShopVo& vo) {
  auto offer = std::make_shared<GameShopVo>();
  offer->box_type = vo.box_type;
  offer->id = vo.id;
  offer->state = vo.state;
  offer->buyGold = vo.buyGold;
  offer->buyZuan = vo.buyZuan;
  offer->num = vo.num;
  offer->food_type = vo.food_type;
  return offer;
}

std::shared_ptr<GameShopVo> GameShopVo::parse(const std::optional<SaveGameShopVo>& vo) {
  return vo ? parse(*vo) : nullptr;
}
