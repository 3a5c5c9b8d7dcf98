#pragma once

#include <functional>
#include <memory>

#include "ui/frame/BaseRender.h"

class Button;
class ExpBar;
class Image;
class Text;
struct BuildSkinVo;

// One building skin of the collection: its picture (tap for details), the fragment bar while
// it is being collected, and the use button once it is owned ("使用", or "使用中" greyed out
// for the skin in use).
class SkinItem : public BaseRender {
 public:
  Image* img_head = nullptr;
  Button* btn_skin = nullptr;  // the picture's button
  Button* btn = nullptr;
  ExpBar* numBar = nullptr;
  Text* txt_use = nullptr;
  std::shared_ptr<BuildSkinVo> buildSkinVo;
  std::function<void(std::shared_ptr<BuildSkinVo>)> action;   // put in use
  std::function<void(std::shared_ptr<BuildSkinVo>)> action2;  // show details
  bool _init = false;

  void setData(std::shared_ptr<BuildSkinVo> vo);
  // The use button is live (an owned skin not in use).
  bool CanUse() const { return useEnabled_; }
  void onUse();
  void onInfo();
  void disableParam() override { buildSkinVo = nullptr; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Show();
  void SetUseEnabled(bool enabled);
  bool useEnabled_ = false;
};
