#include "ui/dialogs/PicDialog.h"

#include "engine/ui/Image.h"

void PicDialog::initParam() {
  if (!paramVo || !paramVo->paramStr) return;
  // A resource path is the atlas name and the picture name: "img/small/dy_1".
  img_icon->SetSprite(*paramVo->paramStr);
}
