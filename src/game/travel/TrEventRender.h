#pragma once

#include <memory>

#include "ui/frame/BaseRender.h"

class GameGkVo;
class Image;
class Text;

// One travel event in the event list: its picture, what it is and the time left (never below
// zero), refreshed every second. Entering opens the puzzle or the mini-game, unless the event
// has expired.
class TrEventRender : public BaseRender {
 public:
  Image* img_icon = nullptr;
  Text* txt_time = nullptr;
  Text* txt_cont = nullptr;

  std::shared_ptr<GameGkVo> gameGkVo;
  float timeCount = 0;
  bool _init = false;

  void setData(std::shared_ptr<GameGkVo> vo);
  void onClickEnter();
  void disableParam() override;

 protected:
  void Start() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void fill();
  void showTime();
};
