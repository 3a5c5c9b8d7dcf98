// Pictures of the food dialog and of a merge's result as a player sees them, written to
// build/screenshots/ and checked for what they must show.

#include <filesystem>

#include "GameScene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "game/merge/SanheyiDialog.h"
#include "support/ScreenPixels.h"

using namespace game_test;

namespace {
std::string ShotPath(const std::string& name) {
  const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// The picture written to `name`, read back as a player would see the file.
ScreenPixels Take(GameScene& scene, const std::string& name) {
  const std::string path = ShotPath(name);
  EXPECT_TRUE(scene.Driver().Screenshot(path)) << path;
  return ScreenPixels::Load(path);
}

::testing::AssertionResult Shows(GameScene& scene, const ScreenPixels& shot,
                                 const std::string& path, double minShare = 0.4) {
  Node* node = scene.Driver().Find(path);
  if (!node) return ::testing::AssertionFailure() << "no node " << path;
  if (!scene.Driver().IsVisible(path)) return ::testing::AssertionFailure() << path << " hidden";
  return HoldsItsSpriteColours(shot, *node, *scene.Driver().GetApp().GetRenderer(),
                               scene.Tree().GetCamera(), minShare);
}
}  // namespace

// Kind 1 running, stock 3 / 0 / 5: the three food pictures, the running kind's "feed more"
// button and the others' start buttons, over the dimmed board.
TEST(FoodPictures, TheDialogWithOneKindRunning) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().petFoodNumAry = {3, 1, 5};
  scene.Open();
  scene.View().onOpen("FoodDialog");
  scene.Seconds(0.5);
  scene.Tap("FoodDialog/Panel/box/item_1/btn_gk");
  scene.Seconds(3);  // the prompt has gone
  const ScreenPixels shot = Take(scene, "food_dialog.png");
  ASSERT_FALSE(shot.Empty());
  const std::string box = "FoodDialog/Panel/box/";
  EXPECT_TRUE(Shows(scene, shot, "FoodDialog/Panel/box", 0.3));
  for (int k = 0; k < 3; ++k) {
    const std::string item = box + "item_" + std::to_string(k) + "/";
    EXPECT_TRUE(Shows(scene, shot, item + "img_head")) << k;
    EXPECT_TRUE(Shows(scene, shot, item + (k == 1 ? "btn" : "btn_gk"))) << k;
  }
  EXPECT_EQ(scene.Driver().ReadText(box + "item_1/txt_num"), "x0");
  EXPECT_EQ(scene.Driver().ReadText(box + "item_2/txt_num"), "x5");
}

// After merging three quality-2 pets: the new pet drawn on the result, the trait panel with
// its text and the refresh button, the slots back to their empty frames.
TEST(MergePictures, TheResultOfAMerge) {
  GameScene scene(true);
  scene.Veteran();
  std::vector<std::shared_ptr<GamePetVo>> pets;
  for (int species : {15, 17, 19, 21, 1, 3}) pets.push_back(scene.NewPet(species));
  scene.Open();
  scene.View().onClickBottomBtn(1);
  scene.Seconds(0.5);
  auto* dialog = scene.Driver().Find("SanheyiDialog")->GetComponent<SanheyiDialog>();
  for (int i = 0; i < 3; ++i) dialog->Pick(pets[i]);
  for (int v : {30, 0, 12}) scene.random.Push(v);
  scene.Tap("SanheyiDialog/Panel/box/btn_hecheng");
  scene.Seconds(1.5);  // the one-shot effects are over
  const ScreenPixels shot = Take(scene, "merge_result.png");
  ASSERT_FALSE(shot.Empty());
  const std::string box = "SanheyiDialog/Panel/box/";
  EXPECT_TRUE(Shows(scene, shot, box + "result/effect_new/res", 0.3));
  EXPECT_TRUE(Shows(scene, shot, box + "tran_skill"));
  EXPECT_TRUE(Shows(scene, shot, box + "tran_skill/btn_refresh"));
  EXPECT_FALSE(scene.Driver().IsVisible(box + "result/tran_wen"));
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Shows(scene, shot, box + "slots/slot_" + std::to_string(i)));
  for (int i = 0; i < 3; ++i)  // back to the empty slot frame
    EXPECT_EQ(scene.Driver()
                  .Find(box + "slots/slot_" + std::to_string(i))
                  ->GetComponent<Image>()
                  ->SpriteName(),
              "pq_0");
  EXPECT_EQ(scene.Driver().ReadText(box + "tran_skill/txt_te"), "特点：招财");
}

// The free roll's comparison: old and new value, the better one marked green.
TEST(MergePictures, TheComparisonOfABetterRoll) {
  GameScene scene(true);
  scene.Veteran();
  std::vector<std::shared_ptr<GamePetVo>> pets;
  for (int species : {15, 17, 19}) pets.push_back(scene.NewPet(species));
  scene.Open();
  scene.View().onClickBottomBtn(1);
  scene.Seconds(0.5);
  auto* dialog = scene.Driver().Find("SanheyiDialog")->GetComponent<SanheyiDialog>();
  for (auto& pet : pets) dialog->Pick(pet);
  for (int v : {30, 0, 12}) scene.random.Push(v);
  scene.Tap("SanheyiDialog/Panel/box/btn_hecheng");
  scene.Seconds(1.5);
  scene.Tap("SanheyiDialog/Panel/box/tran_skill/btn_refresh");
  scene.Seconds(0.5);
  for (int v : {80, 22}) scene.random.Push(v);
  scene.Tap("AlertDialog/Panel/box/ctn/btn_ok");
  scene.Seconds(1.5);
  const ScreenPixels shot = Take(scene, "skill_refresh.png");
  ASSERT_FALSE(shot.Empty());
  const std::string box = "SkillRefreshDialog/Panel/box/";
  EXPECT_TRUE(Shows(scene, shot, box + "img_green", 0.25));  // a triangle
  EXPECT_FALSE(scene.Driver().IsVisible(box + "img_red"));
  EXPECT_TRUE(Shows(scene, shot, box + "btn_save"));
  EXPECT_TRUE(Shows(scene, shot, box + "btn_refresh"));
  EXPECT_EQ(scene.Driver().ReadText(box + "txt_new"), "新:每分钟额外获得金币+22%");
}
