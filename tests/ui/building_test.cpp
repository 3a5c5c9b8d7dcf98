/*
 * Tests how the home view picks its sprites from the worn skin records in GameManager, and how
 * default skins are handed out. Each test changes those records first and then calls updateData or
 * updatebg, since the checks read what the view's sprites hold after that call.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/config/BuildSkinVo.h"
#include "core/state/GameBuildSkinVo.h"
#include "engine/scene/SpriteRenderer.h"
#include "ui/building/Bgui.h"

namespace {

class Home : public ::testing::Test {
 protected:
  // The scene member is built before this runs, so the tables load into the game that the scene
  // has just reset.
  void SetUp() override {
    GameManager& gm = GameManager::Instance();
    gm.configManager->setAssetsDir(PETNEST_ASSETS_DIR);
    std::string error;
    ASSERT_TRUE(gm.configManager->initData(&error)) << error;
    bgui = scene.Instantiate("prefab/scene/game/parts#Bgui", scene.Tree().Root())
               ->GetComponent<Bgui>();
    ASSERT_NE(bgui, nullptr);
  }
  // The sprites shown only with the home; bg is left out because it stays in use on the board with
  // another picture.
  std::vector<SpriteRenderer*> Parts() {
    return {bgui->img_zhong,  bgui->img_fangzi, bgui->img_caodi, bgui->img_ditan,
            bgui->img_shujia, bgui->img_qizi,   bgui->img_lb};
  }
  UiScene scene;
  Bgui* bgui = nullptr;
};

TEST_F(Home, AFreshGameWearsADefaultSkinOfEveryType) {
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(Bgui::wearDefaultSkins(gm), 8);
  for (int type = 1; type <= 8; ++type) {
    auto worn = gm.getGameBuildSkinVo(type);
    ASSERT_NE(worn, nullptr) << type;
    EXPECT_EQ(worn->buildSkinVo->num, 0);
    EXPECT_EQ(worn->buildSkinVo->buff, 0);
  }
  // All 8 default rows are covered by the 8 records now held, so none is left to add.
  EXPECT_EQ(Bgui::wearDefaultSkins(gm), 0);  // a second activation adds nothing

  bgui->updateData();
  EXPECT_TRUE(bgui->IsHomeShown());
  EXPECT_EQ(bgui->bg->SpriteAtlas(), "img");
  EXPECT_EQ(bgui->bg->SpriteName(), "big/1001");
  EXPECT_EQ(bgui->img_zhong->SpriteAtlas(), "build");
  EXPECT_EQ(bgui->img_zhong->SpriteName(), "1005");
  EXPECT_EQ(bgui->img_lb->SpriteName(), "1029");
  for (SpriteRenderer* part : Parts()) EXPECT_TRUE(part->GetNode()->ActiveSelf());
  // Catches art that was asked for but not found, which comparing names alone would not show.
  EXPECT_TRUE(scene.Sprites().Misses().empty());
}

TEST_F(Home, TheBoardShowsThePlainBackgroundAndAWornSkinShowsAtOnce) {
  GameManager& gm = GameManager::Instance();
  Bgui::wearDefaultSkins(gm);
  bgui->updatebg();
  EXPECT_FALSE(bgui->IsHomeShown());
  EXPECT_EQ(bgui->bg->SpriteName(), "big/bg");
  for (SpriteRenderer* part : Parts()) EXPECT_FALSE(part->GetNode()->ActiveSelf());

  // Wearing house skin 1011 (type 3) while on the board shows the home with it.
  gm.setGameBuildSkinState(3, GameBuildSkinVo::kOwned);
  auto house = std::make_shared<GameBuildSkinVo>();
  house->buildSkinVo = gm.configManager->getBuildSkinVo(1011)->clone();
  house->state = GameBuildSkinVo::kInUse;
  gm.gameBuildSkinVoAry.push_back(house);
  bgui->updateData();
  EXPECT_TRUE(bgui->IsHomeShown());
  EXPECT_EQ(bgui->img_fangzi->SpriteName(), "1011");
}

// Skips wearDefaultSkins on purpose: updateData must still switch to the home and leave the part
// without a sprite.
TEST_F(Home, ATypeWithoutAWornSkinIsLeftOutNotACrash) {
  bgui->updateData();  // nothing worn at all
  EXPECT_TRUE(bgui->IsHomeShown());
  EXPECT_EQ(bgui->img_caodi->GetSprite(), nullptr);
}

TEST_F(Home, DefaultsStartAtThePositionOfTheRecordsHeld) {
  GameManager& gm = GameManager::Instance();
  // Two fragment records already held: the first two default rows are skipped by the rule.
  for (int id : {1002, 1006}) {
    auto record = std::make_shared<GameBuildSkinVo>();
    record->buildSkinVo = gm.configManager->getBuildSkinVo(id)->clone();
    gm.gameBuildSkinVoAry.push_back(record);
  }
  // Counting starts at the number of records held, whatever their types: 8 rows less 2 held gives
  // 6, so type 1 gets no default while type 3 does.
  EXPECT_EQ(Bgui::wearDefaultSkins(gm), 6);
  EXPECT_EQ(gm.getGameBuildSkinVo(1), nullptr);
  EXPECT_NE(gm.getGameBuildSkinVo(3), nullptr);
}

}  // namespace
