#pragma once

#include <array>

#include "engine/scene/Behaviour.h"

class FoodDialog;
class Image;
class Text;

// One food kind in the food dialog: its picture, bonus text and stock, and either the button
// that starts this kind or (while it is the active kind) the one that feeds more of it.
class FoodItem : public Behaviour {
 public:
  // Bonus of each kind as a fraction of income (10 %, 15 %, 30 %), as the save stores it.
  static constexpr std::array<float, 3> shouyiAry = {0.1f, 0.15f, 0.3f};
  static constexpr int kPortionSeconds = 180;

  Image* img_head = nullptr;
  Text* txt_info = nullptr;
  Node* btn = nullptr;
  Node* btn_gk = nullptr;
  Node* img_gk = nullptr;
  Node* img_suo = nullptr;
  Text* txt_num = nullptr;
  Node* txt_k = nullptr;
  FoodDialog* foodDialog = nullptr;
  int index_ = 0;

  void initData(int index);
  void updateView();
  // Starts this kind, asking first when another portion is running.
  void gkback();

  // Buttons wired in the template.
  void OnStart();
  void OnFeedMore();

 private:
  bool HasStock() const;
  void Fed();
};
