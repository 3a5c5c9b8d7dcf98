#pragma once

#include <memory>

#include "ui/frame/BaseRender.h"

class Image;
class Node;
class Text;
struct ZaixianVo;

// One online-time reward: its picture, amount and name, its description, and its state as a
// player tells it apart at a glance: waiting (a grey button reading the time still to play),
// due (the yellow "领取" button), claimed today (the row dimmed, the button replaced by a
// "已领取" mark). It follows the dialog's once-a-second "zaixiantime".
class ZaixianRender : public BaseRender {
 public:
  Text* txt_num = nullptr;
  Node* img_gold = nullptr;
  Node* img_quan = nullptr;
  Node* img_sui = nullptr;
  Text* txt_jl = nullptr;
  Image* img_btn = nullptr;
  Text* txt_btn = nullptr;
  Text* txt_name = nullptr;  // what the reward is ("旅行券")
  Node* img_dim = nullptr;   // dims a claimed row
  Node* img_got = nullptr;   // the "已领取" mark of a claimed row
  std::shared_ptr<ZaixianVo> zaixianVo;

  void setData(std::shared_ptr<ZaixianVo> vo);
  void onLingqu();
  void updateButton();
  // Claimed today.
  bool Claimed() const;

 protected:
  void Awake() override;
};
