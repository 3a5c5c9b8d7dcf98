#pragma once

#include "ui/frame/BaseDialog.h"

class Image;

// Shows one picture given by its resource path in paramStr (e.g. "img/small/dy_1").
class PicDialog : public BaseDialog {
 public:
  Image* img_icon = nullptr;

 protected:
  void initParam() override;
};
