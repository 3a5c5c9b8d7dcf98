#pragma once

#include <memory>
#include <vector>

#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class ListView;
struct RoleskinVo;

// The pieces of one body slot (ParamVo.paramInt: 1 head, 2 upper body, 3 lower body, 4 feet)
// for the character in role mode: tried on by a tap, worn when owned or free, bought with
// diamonds or unlocked by a video once the player owns enough nests.
class RoleUIDialog : public BaseDialog {
 public:
  static constexpr const char* kDefaultLowerPiece = "1001_1";

  ListView* scrollView_role = nullptr;
  std::vector<std::shared_ptr<RoleskinVo>> roleskinVoAry;
  int slot = 1;

  // Wears `vo` (making its record when it is free and has none), saves, and shows the worn
  // marks again.
  void Wear(const std::shared_ptr<RoleskinVo>& vo);
  // Makes `vo` owned: its record, the saves, the achievement; then wears it.
  void Grant(const std::shared_ptr<RoleskinVo>& vo, const char* analyticsEvent);
  // Asks for the video that unlocks `vo`; its reward pays that piece once.
  void AskVideo(const std::shared_ptr<RoleskinVo>& vo);
  void UpdateData();

 protected:
  void Awake() override;
  void Start() override;
  void initParam() override;
  // Closing puts the worn piece back on the character (a piece tried on is not kept).
  void disableParam() override;

 private:
  RewardedVideoRequest videoRequest_;
};
