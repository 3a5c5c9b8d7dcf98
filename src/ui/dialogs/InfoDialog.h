#pragma once

#include <string>
#include <vector>

#include "ui/frame/BaseDialog.h"

class Text;
class Image;

// A title, a picture and a description, given as "title##atlas##picture##content".
class InfoDialog : public BaseDialog {
 public:
  Text* txt_title = nullptr;
  Image* img_icon = nullptr;
  Text* txt_cont = nullptr;

  // Splits at every "##".
  static std::vector<std::string> SplitParts(const std::string& text);

 protected:
  void initParam() override;
};
