#pragma once

#include "minigames/puzzles/frame/GkLevel.h"

class Image;

// Base of the drag-and-drop levels: the drag relays of the draggable objects call
// moveDragYun (pointer-follow unless a level says otherwise) and endDragYun with the dragged
// object; a level tests the drop and, when it wins, shows the result image img_cuo (hidden
// at set-up) and posts the success notice once.
class DragLevel : public GkLevel {
 public:
  Image* img_cuo = nullptr;

  void endDragYun(Node* tran);

 protected:
  void initData() override;
  // A level's own set-up, after the result image is hidden.
  virtual void setUp() {}
  // The dragged object was released where it is now.
  virtual void onDrop(Node* /*tran*/) {}
  // The result image shown (active, opaque) and the success notice, once per level.
  void win();
  bool solved = false;
};
