#pragma once

#include <memory>
#include <string>

#include "ui/frame/BaseRender.h"

class BoneAnimUI;
class Image;
class Text;
struct SuitVo;

// One suit page of the collection: the character dressed in the suit, its bonus and a lock
// while the player lacks one of its pieces (the character is then drawn in grey).
class SuitRender : public BaseRender {
 public:
  static constexpr const char* kPreview = "RoleAnimUI";
  static constexpr const char* kAtlas = "role";

  BoneAnimUI* anim = nullptr;  // made on the first fill
  Text* txt_name = nullptr;
  Text* txt_title = nullptr;
  Image* img_lock = nullptr;
  Node* roleCtn = nullptr;
  std::shared_ptr<SuitVo> suitVo;
  bool _init = false;

  void setData(std::shared_ptr<SuitVo> suit);
  bool IsUnlocked() const { return unlocked_; }

  // The picture a suit puts on a slot ("head/1004_1"); a part the suit leaves empty shows the
  // default piece, never what an earlier suit left there.
  static std::string SlotPicture(const std::string& slot, const std::string& part);

 private:
  void MakePreview();
  bool unlocked_ = false;
};
