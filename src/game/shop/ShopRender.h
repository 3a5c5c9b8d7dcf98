#pragma once

#include <memory>

#include "ui/frame/BaseRender.h"

class Button;
class GameShopVo;
class Image;
class Text;

// One shop offer: its picture and amount, its price with the currency icon, and the buy
// button while it is not bought.
class ShopRender : public BaseRender {
 public:
  Image* img_pic = nullptr;
  Text* txt_gold = nullptr;
  Node* img_type = nullptr;  // the price plate
  Image* img_gold = nullptr;
  Text* txt_num = nullptr;
  Button* btn = nullptr;
  std::shared_ptr<GameShopVo> gameShopVo;
  bool _init = false;

  void setData(std::shared_ptr<GameShopVo> vo);
  // The buy button.
  void OnBuy();
  void disableParam() override { gameShopVo = nullptr; }

 protected:
  void Start() override;

 private:
  void Show();
  // Pays `buyZuan` diamonds; false (prompted) when short.
  bool PayZuan();
};
