// The pet cell of the lists: what it shows for a pet, and how a tap and a long press answer
// in the info list (mode 1) and the pick list (mode 2).

#include "GameScene.h"
#include "core/events/GameEvent.h"
#include "engine/ui/Image.h"
#include "game/pets/MaoRender.h"
#include "ui/widgets/Effect.h"
#include "ui/widgets/LongTapButton.h"

using namespace game_test;

namespace {
struct Cell {
  MaoRender* cell = nullptr;
  int infos = 0;
  int picks = 0;
};

Cell Make(GameScene& scene) {
  Node* node = TemplateLibrary::Instance().Instantiate("prefab/scene/game/cell/MaoRender",
                                                       SceneTool::Get().dialogCtn.Get());
  Cell c;
  c.cell = node->GetComponent<MaoRender>();
  scene.Frames(1);
  return c;
}
}  // namespace

// Mode 1 shows the animation and asks for info on a tap, ignoring long presses; mode 2 shows
// the first picture still, picks on a tap and asks for info on a long press.
TEST(PetCell, TapAndLongPressByMode) {
  GameScene scene;
  auto pet = scene.NewPet(3);  // four pictures
  for (int mode : {1, 2}) {
    Cell c = Make(scene);
    c.cell->setOnInfoFunc([&c](const std::shared_ptr<GamePetVo>&) { ++c.infos; });
    c.cell->setOnHechengFunc([&c](const std::shared_ptr<GamePetVo>&, MaoRender*) { ++c.picks; });
    c.cell->setData(pet, mode);
    EXPECT_EQ(c.cell->effect_pet->sprs.size(), mode == 1 ? 4u : 1u) << mode;
    EXPECT_EQ(c.cell->effect_pet->GetComponent<Image>()->SpriteName(), "pq_1");
    const Vector2 at = scene.Driver().ScreenPositionOf(c.cell->btn_longtap->GetNode());
    scene.Driver().TapAt(at);
    EXPECT_EQ(c.infos, mode == 1 ? 1 : 0) << mode;
    EXPECT_EQ(c.picks, mode == 1 ? 0 : 1) << mode;
    scene.Driver().PressAt(at);
    scene.Seconds(0.7);
    scene.Driver().ReleaseAt(at);
    EXPECT_EQ(c.infos, 1) << mode;  // mode 1 ignored it; mode 2 asked once
    EXPECT_EQ(c.picks, mode == 1 ? 0 : 1) << mode;
    c.cell->GetNode()->Destroy();
  }
}

// The trait marker shows only for a pet with a trait; a recycled cell never keeps the last
// pet's check mark; "show_gou" for the cell's pet clears it.
TEST(PetCell, TraitMarkerAndCheckMark) {
  GameScene scene;
  auto plain = scene.NewPet(1);
  auto gifted = scene.NewPet(2);
  auto skill = std::make_shared<GameSkillVo>();
  skill->skillVo = scene.gm().configManager->GetSkillVoBy(1);
  skill->skillval = 3;
  gifted->skillMap["skill_1"] = skill;
  Cell c = Make(scene);
  c.cell->setData(plain, 1);
  EXPECT_FALSE(c.cell->img_skill->ActiveSelf());
  c.cell->SetGou(true);
  c.cell->disableParam();
  c.cell->setData(gifted, 1);
  EXPECT_TRUE(c.cell->img_skill->ActiveSelf());
  EXPECT_FALSE(c.cell->tran_gou->ActiveSelf());
  c.cell->SetGou(true);
  EventBus::Instance().post(GameEvent::show_gou, std::make_shared<BaseEventVo>(plain->id));
  EXPECT_TRUE(c.cell->tran_gou->ActiveSelf());
  EventBus::Instance().post(GameEvent::show_gou, std::make_shared<BaseEventVo>(gifted->id));
  EXPECT_FALSE(c.cell->tran_gou->ActiveSelf());
}
