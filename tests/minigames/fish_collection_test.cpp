// A fish of the collection, as the player sees it before and after catching it.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/ui/Image.h"
#include "minigames/fishing/FishRender.h"

namespace {

using FishCollection = MiniGameTest;

// One cell is read twice around addFish, with setData called again in between so that the cell
// shows the changed collection.
TEST_F(FishCollection, AnUncaughtFishIsADarkShapeWithAQuestionMarkUntilCaught) {
  Node* view = scene->Instantiate("prefab/scene/game/parts#FishRender", scene->dialogLayer);
  auto* cell = view->GetComponent<FishRender>();
  const auto fish = gm().configManager->getFishVo(1007);
  ASSERT_NE(fish, nullptr);
  cell->setData(fish);  // before its first frame: shown when it starts
  scene->Frames(1);
  EXPECT_EQ(cell->img_bg->SpriteName(), "fishbg_" + std::to_string(fish->type));
  EXPECT_EQ(cell->img_skin->SpriteName(), "fi_" + fish->img);
  // Red 0 stands for the darkened picture and 255 for its own colours. The sprite name is the real
  // one in both states, so only the tint and the name hide the fish.
  EXPECT_EQ(cell->img_skin->GetColor().r, 0);
  EXPECT_EQ(Driver().ReadText("FishRender/txt_name"), "?");

  gm().addFish(fish->id);
  cell->setData(fish);
  EXPECT_EQ(cell->img_skin->GetColor().r, 255);
  EXPECT_EQ(Driver().ReadText("FishRender/txt_name"), fish->sname);

  std::vector<int> tapped;
  cell->setOnInfoFunc([&](std::shared_ptr<FishVo> f) { tapped.push_back(f->id); });
  EXPECT_TRUE(Driver().Tap("FishRender"));
  EXPECT_EQ(tapped, std::vector<int>{1007});
  // The callback stays set, so the second tap would add another id if the cell still held its
  // fish.
  cell->disableParam();
  Driver().Tap("FishRender");
  EXPECT_EQ(tapped.size(), 1u) << "a recycled cell has no fish to show";
}

}  // namespace
