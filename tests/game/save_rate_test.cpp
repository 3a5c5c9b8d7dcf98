// How often the main save is written: production alone at most once a second, a purchase or
// a collection by the next frame, and what production left waiting at pause and exit.

#include "GameScene.h"
#include "ui/dialogs/AlertDialog.h"

using namespace game_test;

namespace {
// Every nest unlocked and busy, each pet of its own species (timers drift apart).
void FillBoard(GameScene& scene) {
  scene.gm().woSuoIndex = 2;
  for (int i = 0; i < Chongwuwo::kNestCount; ++i) {
    scene.PlacePet(i, i + 1);
    scene.Frames(9);
  }
}
}  // namespace

TEST(SaveRate, ProductionAloneWritesAtMostOnceASecond) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  FillBoard(scene);
  scene.Seconds(1);
  const int before = scene.MainWrites();
  scene.Seconds(60);
  const int writes = scene.MainWrites() - before;
  EXPECT_LE(writes, 61);
  EXPECT_GE(writes, 30);  // production is still saved, about once a second
  EXPECT_FALSE(scene.gm().petGoldMap.empty());
}

TEST(SaveRate, APurchaseIsWrittenByTheNextFrame) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  FillBoard(scene);
  scene.Seconds(10.5);  // production has just asked for a write
  scene.gm().woSuoIndex = 0;
  scene.Nest(2).gameWoVo->isJiesuo = "NO";
  scene.gm().gold = 1000;
  scene.Nest(2).OnJiesuo();
  const int before = scene.MainWrites();
  SceneTool::GetAlertDialog()->onOk();
  scene.Frames(1);
  EXPECT_EQ(scene.MainWrites(), before + 1);
  EXPECT_NE(scene.Store().saveDataMap().find(LocalManager::KeyName(LocalManager::kWo)), nullptr);
}

TEST(SaveRate, PauseHandsOverWhatProductionLeftWaiting) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.PlacePet(0, 1);
  scene.Seconds(1.2);
  scene.Nest(0).Produce();
  EXPECT_TRUE(ProductionSave::Waiting());
  const int before = scene.MainWrites();
  ProductionSave::FlushNow();  // the app calls this on pause and exit, then flushes
  scene.Store().flush();
  EXPECT_EQ(scene.MainWrites(), before + 1);
  EXPECT_FALSE(ProductionSave::Waiting());
}
