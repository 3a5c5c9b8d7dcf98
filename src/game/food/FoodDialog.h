#pragma once

#include <vector>

#include "ui/frame/BaseDialog.h"

class FoodItem;

// The pet food dialog: three food kinds, each fed for three minutes of higher income. One
// kind runs at a time; more of it extends the end, another kind replaces it on confirmation.
class FoodDialog : public BaseDialog {
 public:
  std::vector<FoodItem*> foodItemAry;  // one cell per kind, set in the template

  void updateData();

 protected:
  void Start() override;
  void initParam() override { updateData(); }
};
