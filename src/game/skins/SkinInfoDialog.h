#pragma once

#include <string>

#include "ui/frame/BaseDialog.h"

class Image;
class Text;

// The details of one building skin or fish: its kind (or the fish's name) as the title, its
// picture and what it adds. ParamVo: `type` the skin kind "1"-"8" or "99" for a fish;
// `paramStr` "picture_buff" (a fish adds "_name").
class SkinInfoDialog : public BaseDialog {
 public:
  static constexpr const char* kFish = "99";

  Text* txt_title = nullptr;
  Image* img_icon = nullptr;
  Text* txt_cont = nullptr;

  // The title of skin kind 1-8 ("背景皮肤" ...), empty for any other.
  static std::string KindTitle(int kind);

 protected:
  void initParam() override;
};
