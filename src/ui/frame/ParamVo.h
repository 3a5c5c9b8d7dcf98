#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/tools/ChildParamVo.h"
#include "engine/scene/Vector.h"

// What an opener hands to a dialog. `name`, when set, registers the dialog under it (the alert
// box also uses it as its button caption); `closeBackAction` runs whenever the dialog hides.
// Dialogs hold it shared; feature dialogs may extend it with their own fields.
struct ParamVo {
  virtual ~ParamVo() = default;

  std::optional<std::string> name;
  std::string type;
  int paramInt = 0;
  int64_t paramLong = 0;
  std::optional<std::string> paramStr;
  Vector2 paramVec2;
  std::function<void()> action1;
  std::function<void()> action2;
  bool paramBool = false;
  std::vector<ChildParamVo> childParamVos;
  std::function<void()> closeBackAction;
  // Run by the reward popup right after it pays `childParamVos`, whichever way it pays them.
  std::function<void()> paidAction;

  ParamVo() = default;
  explicit ParamVo(std::string name_) : name(std::move(name_)) {}
  explicit ParamVo(const char* name_) : name(std::string(name_)) {}
  explicit ParamVo(int paramInt_) : paramInt(paramInt_) {}
  explicit ParamVo(std::vector<ChildParamVo> childParamVos_)
      : childParamVos(std::move(childParamVos_)) {}
  explicit ParamVo(std::function<void()> action1_, std::function<void()> action2_ = nullptr)
      : action1(std::move(action1_)), action2(std::move(action2_)) {}
};
