#pragma once

#include "core/tools/ChildParamVo.h"
#include "ui/frame/BaseRender.h"

class Image;
class Text;

// One cell of the reward popup: the picture of one reward kind, its amount and, under them,
// what it is ("皮肤碎片", "稀有宠物盒", RewardLabel). Kinds without a picture ("tili",
// "petpatch") show only their amount and name; they are still paid.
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
  Text* txt_name = nullptr;  // what the reward is

  // Shows `vo` and records where its picture stands (the start of the coin flight for gold).
  // Works on a cell that is not shown yet (a copy carries its parts over).
  void initParam(ChildParamVo& vo);
};
