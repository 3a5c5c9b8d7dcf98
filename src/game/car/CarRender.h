#pragma once

#include <memory>

#include "core/state/GameGiftVo.h"
#include "ui/frame/BaseRender.h"

class Image;
class Text;
class CarDialog;

// One gift in the delivery car: its box, the time left (or "arrived"), and the deliver button.
// An arrived gift is delivered with a tap; a travelling one after a rewarded video.
class CarRender : public BaseRender {
 public:
  Image* img_box = nullptr;
  Text* txt_time = nullptr;
  Node* btn_song = nullptr;
  Node* txt_arrived = nullptr;  // label of btn_song for an arrived gift
  Node* txt_travel = nullptr;   // label of btn_song for a travelling gift
  Node* tran_car = nullptr;
  std::shared_ptr<GameGiftVo> gameGiftVo;

  void setData(std::shared_ptr<GameGiftVo> gift, CarDialog* dialog);
  void updateData();
  // The once-a-second step while the car dialog is shown.
  void OnSecond();
  void OnPeisong();
  void disableParam() override;

 private:
  CarDialog* Car() const;
  void ShowArrived();
};
