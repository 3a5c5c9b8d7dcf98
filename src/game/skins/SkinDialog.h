#pragma once

#include <memory>
#include <vector>

#include "ui/frame/BaseDialog.h"

class Button;
class ListView;
class SkinInfoDialog;
class SToggleGroup;
class Swiper;
class Text;
struct BuildSkinVo;
struct FishVo;
struct SuitVo;

// The collection: building skins of eight kinds (collected as fragments, owned, put in use one
// per kind), the fish caught, and the suits page by page. Each tab shows what its collection
// adds to the pets' income and the chances.
class SkinDialog : public BaseDialog {
 public:
  static constexpr const char* kInfoPath = "prefab/scene/game/dialog#SkinInfoDialog";
  static constexpr int kTabSkins = 0;
  static constexpr int kTabFish = 1;
  static constexpr int kTabSuits = 2;

  Text* txt_add = nullptr;
  SkinInfoDialog* skinInfoDialog = nullptr;  // made on first use
  ListView* scrollView_skin = nullptr;
  ListView* scrollView_fish = nullptr;
  Swiper* swiper_suit = nullptr;
  SToggleGroup* toggleGroup = nullptr;   // tabs 0-2
  SToggleGroup* toggleGroup2 = nullptr;  // kinds, index 0-7 = kind 1-8
  Button* btn_left = nullptr;
  Button* btn_right = nullptr;
  std::vector<std::shared_ptr<BuildSkinVo>> buildSkinVoAry;
  std::vector<std::shared_ptr<FishVo>> fishVoAry;
  std::vector<std::shared_ptr<SuitVo>> suitVoAry;
  int selectedIndex = 0;
  int buildIndex = 0;
  int suitPage = 0;

  void onChangeSkin(bool isOn, int tab);
  void onChangeBuild(bool isOn, int kind);
  void onLeft();
  void onRight();
  // Puts an owned skin in use (the others of its kind go back to owned).
  void UseSkin(const std::shared_ptr<BuildSkinVo>& skin);

 protected:
  void Awake() override;
  void Start() override;
  void initParam() override;

 private:
  void ShowInfo(const std::string& type, const std::string& paramStr);
  void ShowSkinBonus();
  void SetArrows(bool left, bool right);
};
