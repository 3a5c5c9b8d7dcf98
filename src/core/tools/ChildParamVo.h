#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/events/BaseEventVo.h"

// One entry of a dialog's list, above all one reward: its kind ("gold", "zuan", "travel",
// "tili", "food", "buildskin", "buildid", "petpatch", "petbox"), an id or index, an amount, and
// where its icon stands (the start of the coin flight for gold).
struct ChildParamVo {
  std::string name;
  std::string type;
  int paramInt = 0;
  int64_t paramLong = 0;
  std::string paramStr;
  std::function<void()> action;
  std::function<void()> action2;
  bool paramBool = false;
  float position_x = 0;
  float position_y = 0;
  float position_z = 0;

  // A reward record of kind `type`.
  static ChildParamVo Reward(std::string type, int paramInt, int64_t paramLong) {
    ChildParamVo vo;
    vo.type = std::move(type);
    vo.paramInt = paramInt;
    vo.paramLong = paramLong;
    return vo;
  }

  // Stores the icon position; an icon measured while its dialog was parked off-screen (x and y
  // both above 10000) is moved back by 10000 first.
  void setPos(float x, float y, float z) {
    if (x > 10000 && y > 10000) {
      x -= 10000;
      y -= 10000;
    }
    position_x = x;
    position_y = y;
    position_z = z;
  }
  Vec3 getPos() const { return {position_x, position_y, position_z}; }
};
