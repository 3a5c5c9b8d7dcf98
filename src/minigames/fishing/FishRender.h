#pragma once

#include <functional>
#include <memory>

#include "ui/frame/BaseRender.h"

class Image;
class Text;
struct FishVo;

// One fish of the collection: its picture on a background of its quality, black with "?"
// until the player has caught it, then in colour with its name. A tap hands the fish to the
// owner's callback.
class FishRender : public BaseRender {
 public:
  Image* img_skin = nullptr;
  Text* txt_name = nullptr;
  Image* img_bg = nullptr;
  std::shared_ptr<FishVo> fishVo;

  // Shows `fish` now when the cell is created, else on its first frame.
  void setData(std::shared_ptr<FishVo> fish);
  void setOnInfoFunc(std::function<void(std::shared_ptr<FishVo>)> callback);
  // The cell's tap.
  void onShowInfo();
  void disableParam() override { fishVo = nullptr; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Show();
  std::function<void(std::shared_ptr<FishVo>)> onInfo_;
};
