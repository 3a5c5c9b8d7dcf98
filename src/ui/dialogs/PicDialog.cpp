#include "ui/dialogs/PicDialog.h"

#include "engine/ui/Image.h"
#include "ui/frame/ViewParts.h"

void PicDialog::Awake() {
  BaseDialog::Awake();
  img_icon = ViewPart<Image>(*this, "img_icon");
}

void PicDialog::initParam() {
  if (!paramVo || !paramVo->paramStr || !img_icon) return;
  // A resource path is the atlas name and the picture name: "img/small/dy_1".
  img_icon->SetSprite(*paramVo->paramStr);
}
