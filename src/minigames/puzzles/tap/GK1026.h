#pragma once

#include <vector>

#include "minigames/puzzles/frame/GkLevel.h"

class Button;

// Drag one panda parent onto the other: a heart (img_ax) appears between them and the cubs
// (btn_sbigAry) come out of it one after another; tapping every cub brings them home. The
// parents can be dragged only until they have met.
class GK1026 : public GkLevel {
 public:
  static constexpr float kMeetDistance = 200;
  static constexpr float kCubSeconds = 0.5f;
  Node* btn_big1 = nullptr;
  Node* btn_big2 = nullptr;
  std::vector<Button*> btn_sbigAry;
  Node* img_ax = nullptr;
  bool isMove = true;
  int bigIndex = 0;
  int succCount = 0;

  void startDragFunc(Node* tran);
  void moveDragYun(Node* tran) override;
  void endDragFunc(Node* tran);

 protected:
  void checkTemplate() override;
  void initData() override;

 private:
  void bringOutCub();
  void onCub(Button* cub);
  std::vector<Vector2> cubHomes_;
};
