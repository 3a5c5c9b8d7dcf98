#pragma once

#include "engine/scene/Behaviour.h"

class Image;
class Node;
class Text;

// One day of the seven-day sign-in: "第N天", the day's reward picture, amount and name, and a tick
// once the day has been claimed.
class EverydayItem : public Behaviour {
 public:
  Text* txt_day = nullptr;
  Node* gou = nullptr;
  Text* txt_val = nullptr;
  Image* img_res = nullptr;
  Text* txt_name = nullptr;  // what the day gives ("旅行券")

  void initData(int day, bool claimed);
};
