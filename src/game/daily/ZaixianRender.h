#pragma once

#include <memory>

#include "ui/frame/BaseRender.h"

class Image;
class Node;
class Text;
struct ZaixianVo;

// One online-time reward: its picture and amount, its description and a button that reads
// the time still to play, "领取" once it is due, or "已领取" (greyed) once claimed today. It
// follows the dialog's once-a-second "zaixiantime".
class ZaixianRender : public BaseRender {
 public:
  Text* txt_num = nullptr;
  Node* img_gold = nullptr;
  Node* img_quan = nullptr;
  Node* img_sui = nullptr;
  Text* txt_jl = nullptr;
  Image* img_btn = nullptr;
  Text* txt_btn = nullptr;
  std::shared_ptr<ZaixianVo> zaixianVo;

  void setData(std::shared_ptr<ZaixianVo> vo);
  void onLingqu();
  void updateButton();

 protected:
  void Awake() override;
};
