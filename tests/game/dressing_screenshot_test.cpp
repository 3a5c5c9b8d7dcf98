// Pictures of the shop, the collection and the character dressed in a suit, written to
// build/screenshots/ and checked for what they must show.

#include <set>

#include "../support/ScreenPixels.h"
#include "ShopScene.h"
#include "core/config/FishVo.h"
#include "core/config/RoleskinVo.h"
#include "core/tools/DataTool.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/roles/RoleIconRender.h"
#include "game/roles/RoleUIDialog.h"
#include "game/roles/SuitRender.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/ShopRender.h"
#include "game/skins/SkinDialog.h"
#include "game/skins/SkinFishItem.h"
#include "game/skins/SkinItem.h"
#include "support/TakeScreenshot.h"
#include "ui/character/BoneAnim.h"
#include "ui/widgets/Swiper.h"

using namespace game_test;

TEST(DressingPictures, Shop) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  for (int i = 0; i < 13; ++i) scene.Unlock(i);
  scene.gm().zuan = 500;
  scene.Tap("bottomCtn/btn_5");
  scene.Seconds(0.6);
  auto* shop = OpenedDialog<ShopDialog>("ShopDialog");
  ASSERT_NE(shop, nullptr);
  TapNode(scene, CellOf<ShopRender>(shop->scrollView_sui, 1)->btn->GetNode());  // tickets
  scene.Seconds(2);
  ScreenPixels shot = TakeScreenshot(scene, "shop.png");
  ASSERT_FALSE(shot.Empty());
  Renderer& renderer = *scene.Driver().GetApp().GetRenderer();
  const Camera& camera = scene.Tree().GetCamera();
  // Every offer shows its own picture; the bought one has no buy button left.
  for (int slot = 0; slot < 6; ++slot) {
    ListView* list = slot < 3 ? shop->scrollView_box : shop->scrollView_sui;
    ShopRender* cell = CellOf<ShopRender>(list, slot % 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(HoldsItsSpriteColours(shot, *cell->img_pic->GetNode(), renderer, camera, 0.3))
        << slot;
    if (slot != 4) {
      EXPECT_TRUE(HoldsItsSpriteColours(shot, *cell->btn->GetNode(), renderer, camera, 0.4))
          << slot;
    }
  }
  const RectI bought =
      shot.Where(*CellOf<ShopRender>(shop->scrollView_sui, 1)->btn->GetNode(), renderer, camera);
  const RectI offered =
      shot.Where(*CellOf<ShopRender>(shop->scrollView_sui, 2)->btn->GetNode(), renderer, camera);
  const Color yellow{255, 190, 40, 255};
  EXPECT_LT(shot.ShareOf(bought, yellow, 50), 0.05);
  EXPECT_GT(shot.ShareOf(offered, yellow, 50), 0.2);
}

TEST(DressingPictures, SkinDialog) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.Tap("bottomCtn/btn_4");
  scene.Seconds(0.6);
  auto* skins = OpenedDialog<SkinDialog>("SkinDialog");
  ASSERT_NE(skins, nullptr);
  scene.Tap("toggleGroup2/tab_3");  // the lawns: each skin its own colours
  scene.Seconds(0.3);
  ScreenPixels shot = TakeScreenshot(scene, "skins.png");
  ASSERT_FALSE(shot.Empty());
  Renderer& renderer = *scene.Driver().GetApp().GetRenderer();
  const Camera& camera = scene.Tree().GetCamera();
  // A skin's own colours: its picture's three commonest (the shared leaf aside, they differ).
  std::vector<std::vector<Color>> tops;
  for (int i = 0; i < 4; ++i) {
    SkinItem* cell = CellOf<SkinItem>(skins->scrollView_skin, i);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(HoldsItsSpriteColours(shot, *cell->img_head->GetNode(), renderer, camera, 0.4))
        << i;
    tops.push_back(SpriteColours(*cell->img_head, 3));
  }
  for (int i = 1; i < 4; ++i) {
    bool same = tops[i].size() == tops[0].size();
    for (size_t c = 0; same && c < tops[i].size(); ++c)
      same = tops[i][c].r == tops[0][c].r && tops[i][c].g == tops[0][c].g &&
             tops[i][c].b == tops[0][c].b;
    EXPECT_FALSE(same) << "lawn " << i << " looks like lawn 0";
  }
  EXPECT_EQ(CellOf<SkinItem>(skins->scrollView_skin, 0)->txt_use->GetText(), "使用中");
  scene.Tap("toggleGroup/tab_1");
  scene.Seconds(0.3);
  TakeScreenshot(scene, "skins_fish.png");
  // The suit tab: the first suit's page with its dressed character, greyed and locked.
  scene.Tap("toggleGroup/tab_2");
  scene.Seconds(0.3);
  ScreenPixels suits = TakeScreenshot(scene, "skins_suits.png");
  EXPECT_EQ(skins->txt_add->GetText(), "宠物收益+0%\n事件概率+0%");
  SuitRender* shown = nullptr;
  for (Node* view : skins->swiper_suit->itemAry)
    if (view->AnchoredPosition().x == 0) shown = view->GetComponent<SuitRender>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->txt_title->GetText(), "校园时光");
  EXPECT_TRUE(HoldsItsSpriteColours(suits, *shown->img_lock->GetNode(), renderer, camera, 0.2));
}

// The character in role mode dressed in the suit "公主之梦": its crown and shirt show on it.
TEST(DressingPictures, CharacterInASuit) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  for (int i = 0; i < 6; ++i) scene.Unlock(i);
  GameManager& gm = scene.gm();
  for (int id : {104, 204}) gm.setRoleSkin(gm.configManager->GetRoleskinVo(id), 0);
  for (int id : {104, 204}) gm.changeRoleSkin(gm.configManager->GetRoleskinVo(id));
  scene.Tap("bottomCtn/btn_0");
  scene.Seconds(1.5);
  ASSERT_NE(scene.View().roleAnim, nullptr);
  ScreenPixels shot = TakeScreenshot(scene, "character_suit.png");
  ASSERT_FALSE(shot.Empty());
  BoneAnim& role = *scene.View().roleAnim;
  EXPECT_EQ(role.FindSlot("head/1001_1")->attachment, "head/1004_1");
  EXPECT_EQ(role.FindSlot("body_1/1006_4")->attachment, "body_1/1004_1");
  // The suit's shirt colour (not the default's) fills the middle of the upper body.
  const Vector2 body = scene.Screen(role.FindSlot("body_1/1006_4")->node->WorldPosition());
  const int x = static_cast<int>(body.x), y = shot.Height() - static_cast<int>(body.y);
  const RectI middle{x - 25, y - 10, 50, 30};
  EXPECT_GT(shot.ShareOf(middle, Color{255, 209, 128, 255}, 30), 0.3);
  EXPECT_LT(shot.ShareOf(middle, Color{128, 216, 255, 255}, 30), 0.05);
  // The crown (yellow) sits on top of the head.
  const Vector2 head = scene.Screen(role.FindSlot("head/1001_1")->node->WorldPosition());
  const RectI crown{static_cast<int>(head.x) - 30, shot.Height() - static_cast<int>(head.y) - 70,
                    60, 45};
  EXPECT_GT(shot.ShareOf(crown, Color{250, 200, 40, 255}, 60), 0.1);

  // The head slot's pieces: the crown worn, the others with their prices or locks.
  scene.Tap("roleUI/ui/btn_role_0");
  scene.Seconds(0.6);
  auto* dialog = OpenedDialog<RoleUIDialog>("RoleUIDialog");
  ASSERT_NE(dialog, nullptr);
  ScreenPixels pieces = TakeScreenshot(scene, "role_dialog.png");
  Renderer& renderer = *scene.Driver().GetApp().GetRenderer();
  RoleIconRender* crownCell = CellOf<RoleIconRender>(dialog->scrollView_role, 3);
  ASSERT_NE(crownCell, nullptr);
  EXPECT_EQ(crownCell->roleskinVo->id, 104);
  EXPECT_TRUE(crownCell->img_sel->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(HoldsItsSpriteColours(pieces, *crownCell->img->GetNode(), renderer,
                                    scene.Tree().GetCamera(), 0.3));
  // Its way out on a phone: the ✕ on the panel's corner, drawn, and it closes the dialog.
  Node* cross = scene.Driver().Find("RoleUIDialog/Panel/box/btn_close");
  ASSERT_NE(cross, nullptr);
  EXPECT_TRUE(HoldsItsSpriteColours(pieces, *cross, renderer, scene.Tree().GetCamera(), 0.3));
  scene.Tap("RoleUIDialog/Panel/box/btn_close");
  scene.Seconds(0.5);
  EXPECT_FALSE(dialog->isShow());
}

// The fish tab with every fish caught: each cell shows its own fish, no two alike.
TEST(DressingPictures, FishCollectionWithEveryFish) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  for (const auto& fish : scene.gm().configManager->fishVoAry) scene.gm().addFish(fish->id);
  scene.Tap("bottomCtn/btn_4");
  scene.Seconds(0.6);
  auto* skins = OpenedDialog<SkinDialog>("SkinDialog");
  ASSERT_NE(skins, nullptr);
  scene.Tap("toggleGroup/tab_1");
  scene.Seconds(0.3);
  ScreenPixels shot = TakeScreenshot(scene, "skins_fish_all.png");
  ASSERT_FALSE(shot.Empty());
  Renderer& renderer = *scene.Driver().GetApp().GetRenderer();
  const Camera& camera = scene.Tree().GetCamera();
  std::set<std::string> pictures;
  for (int i = 0; i < 12; ++i) {  // the rows on screen
    SkinFishItem* cell = CellOf<SkinFishItem>(skins->scrollView_fish, i);
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_TRUE(HoldsItsSpriteColours(shot, *cell->img_skin->GetNode(), renderer, camera, 0.12))
        << "fish " << i << " is not shown in its colours";
    pictures.insert(cell->img_skin->SpriteName());
  }
  EXPECT_EQ(pictures.size(), 12u);
}
