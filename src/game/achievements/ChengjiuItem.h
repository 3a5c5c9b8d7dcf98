#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"

class ExpBar;
class GameChengjiuVo;
class Image;
class Node;
class Text;

// One achievement cell: picture and level, description with its reward, a progress bar, and a
// claim button shown once the level's goal is reached ("满级" and disabled at the last level).
class ChengjiuItem : public Behaviour {
 public:
  using Action = std::function<void(const std::shared_ptr<GameChengjiuVo>&)>;

  Image* img_head = nullptr;
  Text* txt_info = nullptr;
  Text* txt_lv = nullptr;
  Node* btn = nullptr;
  Image* btn_img = nullptr;
  Text* btn_txt = nullptr;
  ExpBar* expBar = nullptr;
  Action action;
  std::shared_ptr<GameChengjiuVo> gameChengjiuVo;
  bool btnEnabled = false;

  void initData(std::shared_ptr<GameChengjiuVo> vo);
  void onClick();

 protected:
  void Awake() override;
};
