#pragma once

#include <array>
#include <memory>

#include "ui/frame/BaseDialog.h"

class ChengjiuItem;
class GameChengjiuVo;
class Node;
class Text;

// The achievements, three per page: sorted when the dialog opens (claimable first, finished
// last) and kept in that order while it stays open. Each claim pays one level's diamonds or
// travel tickets and raises the level by one.
class ChengjiuDialog : public BaseDialog {
 public:
  static constexpr const char* NAME = "chengjiu";
  static constexpr int pageLimit = 3;

  std::array<ChengjiuItem*, pageLimit> chengjiuAry{};
  Node* btn_left = nullptr;
  Node* btn_right = nullptr;
  Text* txt_page = nullptr;
  int pageIndex = 0;
  int pageTotal = 0;

  void updateView(int page);
  void onLeft();
  void onRight();
  void claim(const std::shared_ptr<GameChengjiuVo>& vo);

  // Puts the guide hand away; opens under its name NAME (isViewNameShow).
  bool mayOpen() override;

 protected:
  void Awake() override;
  void initParam() override;
};
