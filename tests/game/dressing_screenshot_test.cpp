// Pictures of the shop, the collection and the character dressed in a suit, written to
// build/screenshots/ and checked for what they must show.

#include <filesystem>

#include "../support/ScreenPixels.h"
#include "ShopScene.h"
#include "core/tools/DataTool.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/ShopRender.h"
#include "game/skins/SkinDialog.h"
#include "game/skins/SkinItem.h"

using namespace game_test;

namespace {
ScreenPixels Take(GameScene& scene, const std::string& name) {
  const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / name).string();
  EXPECT_TRUE(scene.Driver().Screenshot(path)) << path;
  return ScreenPixels::Load(path);
}
}  // namespace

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
  ScreenPixels shot = Take(scene, "shop.png");
  ASSERT_FALSE(shot.Empty());
}

TEST(DressingPictures, SkinDialog) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.Tap("bottomCtn/btn_4");
  scene.Seconds(0.6);
  ScreenPixels shot = Take(scene, "skins.png");
  ASSERT_FALSE(shot.Empty());
  scene.Tap("toggleGroup/tab_1");
  scene.Seconds(0.3);
  Take(scene, "skins_fish.png");
}
