#pragma once

#include <memory>
#include <vector>

#include "core/state/GameGiftVo.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"

class Image;
class ListView;

// One gift waiting in the warehouse: its box.
class CangRender : public BaseRender {
 public:
  Image* img_box = nullptr;
  std::shared_ptr<GameGiftVo> gameGiftVo;

  void setData(std::shared_ptr<GameGiftVo> gift);
  void disableParam() override { gameGiftVo.reset(); }
};

// The warehouse: the gifts waiting for a place in the car. It has no actions; its gifts board
// the car by themselves as places free up.
class CangDialog : public BaseDialog {
 public:
  ListView* scrollView_cang = nullptr;
  std::vector<std::shared_ptr<GameGiftVo>> gameGiftVoAry;

  void refresh();

 protected:
  void Start() override;
  void initParam() override;
};

// The first-run note that the delivery car is bringing the first pets; the main view starts
// the starter gifts when it closes.
class InitCarDialog : public BaseDialog {
 public:
  void OnOk() { hide(); }
};
