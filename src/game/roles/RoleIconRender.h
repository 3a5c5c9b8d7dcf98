#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "ui/frame/BaseRender.h"

class Button;
class Image;
class Text;
struct RoleskinVo;

// One piece of the role dialog's list: its picture (tap to try it on, and to wear it when
// owned or free), the worn mark, the lock while the player has too few nests, the diamond or
// video button while it is not owned, and a mark when it belongs to a suit.
class RoleIconRender : public BaseRender {
 public:
  static constexpr Color kAffordable{255, 255, 255, 255};
  static constexpr Color kTooDear{128, 128, 128, 255};

  Image* img = nullptr;
  Button* btn_img = nullptr;  // the picture's button
  Image* img_sel = nullptr;
  Image* img_lock = nullptr;
  Node* tran_btn = nullptr;
  Text* txt_gold = nullptr;
  Node* tran_gkbtn = nullptr;
  Image* img_suit = nullptr;
  std::shared_ptr<RoleskinVo> roleskinVo;
  bool _init = false;

  void setData(std::shared_ptr<RoleskinVo> vo);
  // The picture: tries the piece on (and wears it when it can be worn).
  void onChangeSkin();
  void onGoldBuy();
  void onGKBuy();
  void disableParam() override { roleskinVo = nullptr; }

  // The piece's diamond price; 0 for a free piece or one unlocked by a video.
  static int Price(const RoleskinVo& vo);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Show();
  bool Locked() const;
};
