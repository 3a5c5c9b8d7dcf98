#pragma once

#include <functional>
#include <memory>

#include "ui/frame/BaseRender.h"

class Button;
class Image;
class Text;
struct FishVo;

// One fish of the collection tab: its picture on a background of its quality, black with
// "?" until the player has caught it, then in colour with its name; a tap shows its details.
class SkinFishItem : public BaseRender {
 public:
  Image* img_skin = nullptr;
  Image* img_bg = nullptr;
  Text* txt_name = nullptr;
  Button* btn = nullptr;
  std::shared_ptr<FishVo> fishVo;
  std::function<void(std::shared_ptr<FishVo>)> action;

  void setData(std::shared_ptr<FishVo> fish);
  void onShowInfo();
  void disableParam() override { fishVo = nullptr; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Show();
};
