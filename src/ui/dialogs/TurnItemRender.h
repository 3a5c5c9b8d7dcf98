#pragma once

#include "core/tools/ChildParamVo.h"
#include "ui/frame/BaseRender.h"

class Image;
class Text;

// One cell of the reward popup: the picture of one reward kind and its amount. Kinds without
// a picture ("tili", "petpatch", anything else) leave every picture hidden and the text as it
// was; they are still paid.
class TurnItemRender : public BaseRender {
 public:
  Image* img_skin = nullptr;
  Image* img_skinsui = nullptr;  // the fragment mark on a skin
  Image* img_gold = nullptr;
  Image* img_food = nullptr;
  Image* img_zuan = nullptr;
  Image* img_travel = nullptr;
  Image* img_box = nullptr;
  Text* txt_num = nullptr;

  // Shows `vo` and records where its picture stands (the start of the coin flight for gold).
  // Works on a cell that is not shown yet (a copy carries its parts over).
  void initParam(ChildParamVo& vo);
};
