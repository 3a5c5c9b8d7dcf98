#pragma once

#include <functional>
#include <memory>

#include "core/events/EventBus.h"
#include "core/state/GamePetVo.h"
#include "ui/frame/BaseRender.h"

class UIEffect;
class LongTapButton;

// One pet in a scrolling list (pen, merge list): its animation on the quality frame, a trait
// marker and a check mark. Mode 1 (info list): a tap asks for the pet's info, long presses are
// ignored. Mode 2 (pick list, still picture): a tap picks the pet, a long press asks for info.
class MaoRender : public BaseRender {
 public:
  UIEffect* effect_pet = nullptr;
  LongTapButton* btn_longtap = nullptr;
  Node* tran_gou = nullptr;
  Node* img_skill = nullptr;
  std::shared_ptr<GamePetVo> gamePetVo;
  std::function<void(const std::shared_ptr<GamePetVo>&)> action;
  std::function<void(const std::shared_ptr<GamePetVo>&, MaoRender*)> action2;
  int type = 1;

  void setData(std::shared_ptr<GamePetVo> pet, int type_);
  void setOnInfoFunc(std::function<void(const std::shared_ptr<GamePetVo>&)> fn) {
    action = std::move(fn);
  }
  void setOnHechengFunc(std::function<void(const std::shared_ptr<GamePetVo>&, MaoRender*)> fn) {
    action2 = std::move(fn);
  }
  void SetGou(bool shown);
  void disableParam() override;
  void updateData();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnTap();
  void OnLongTap();

  bool created_ = false;
  EventSubscription gouListener_;
};
