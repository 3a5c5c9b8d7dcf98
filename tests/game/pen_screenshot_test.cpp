// Pictures of the pen, the pet info in both modes and the car dialog, written to
// build/screenshots/ and checked for what a player must see on them: pets in their slots and
// locks on the locked ones, the pet's picture and the mode's buttons, the gift boxes and the
// deliver buttons of the car rows.

#include <algorithm>
#include <filesystem>
#include <set>

#include "PenScene.h"
#include "core/config/ConfigManager.h"
#include "core/config/PetVo.h"
#include "engine/ui/Image.h"
#include "game/car/CarRender.h"
#include "game/events/ShowPetInfoEventVo.h"
#include "game/pen/PetLanRender.h"
#include "support/ScreenPixels.h"

using namespace game_test;

namespace {

class Picture {
 public:
  Picture(GameScene& scene, const std::string& name) : scene_(scene) {
    const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(scene.Driver().Screenshot(path)) << path;
    pixels_ = std::make_unique<ScreenPixels>(ScreenPixels::Load(path));
    EXPECT_FALSE(pixels_->Empty()) << path;
  }

  // The node's rectangle shows its own picture (not covered, not dimmed away).
  ::testing::AssertionResult Shows(Node* node, double share = 0.5) const {
    if (!node) return ::testing::AssertionFailure() << "no node";
    App& app = scene_.Driver().GetApp();
    return HoldsItsSpriteColours(*pixels_, *node, *app.GetRenderer(), scene_.Tree().GetCamera(),
                                 share);
  }

 private:
  GameScene& scene_;
  std::unique_ptr<ScreenPixels> pixels_;
};

Node* Part(GameScene& scene, const std::string& path) {
  Node* node = scene.Driver().Find(path);
  EXPECT_NE(node, nullptr) << path;
  return node;
}

}  // namespace

TEST(PenPictures, PenWithPetsAndLocks) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.gm().petLanAry = {1, 0, 1, 0, 0, 0, 0, 0};
  for (int species : {1, 2, 3, 9, 27, 33}) scene.NewPet(species);
  scene.Tap("bottomCtn/btn_2");
  scene.Seconds(1);
  Picture shot(scene, "pen.png");
  const char* list = "PetLanDialog/Panel/box/scrollView_cw";
  for (int slot : {0, 4, 6}) {
    Node* cell = ListCell(scene, list, slot);
    ASSERT_NE(cell, nullptr) << slot;
    EXPECT_TRUE(shot.Shows(cell->Find("effect_pet/res"), 0.3)) << "pet in slot " << slot;
    EXPECT_FALSE(cell->Find("tran_lock")->ActiveSelf()) << slot;
  }
  for (int slot : {5, 7}) {
    Node* cell = ListCell(scene, list, slot);
    ASSERT_NE(cell, nullptr) << slot;
    EXPECT_TRUE(shot.Shows(cell->Find("tran_lock/icon"), 0.15)) << "lock on slot " << slot;
  }
  EXPECT_TRUE(shot.Shows(Part(scene, "PetLanDialog/btn_back"), 0.3));
  // The ✕ sits on the box, clear of the gold, diamond and ticket counters.
  const RectF back = scene.Driver().ScreenRectOf(Part(scene, "PetLanDialog/btn_back"));
  for (const char* counter : {"topctn/gold", "topctn/zuan", "topctn/quan", "topctn/txt_sp"})
    EXPECT_FALSE(back.Overlaps(scene.Driver().ScreenRectOf(Part(scene, counter)))) << counter;
  EXPECT_TRUE(back.Overlaps(scene.Driver().ScreenRectOf(Part(scene, "PetLanDialog/Panel/box"))));
}

TEST(PenPictures, PetInfoInBothModes) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  auto nested = scene.PlacePet(0, 27);
  auto penned = scene.NewPet(3);
  const std::string box = "PetInfoDialog/Panel/box/";

  EventBus::Instance().post(GameEvent::show_petinfo,
                            std::make_shared<ShowPetInfoEventVo>(&scene.Nest(0)));
  scene.Seconds(1);
  {
    Picture shot(scene, "petinfo_nest.png");
    EXPECT_TRUE(shot.Shows(Part(scene, box + "head_bg/img_head"), 0.3));
    EXPECT_TRUE(shot.Shows(Part(scene, box + "btn_move")));
    EXPECT_TRUE(shot.Shows(Part(scene, box + "btn_save")));
    EXPECT_TRUE(shot.Shows(Part(scene, box + "btn_close")));
    EXPECT_EQ(scene.Driver().ReadText(box + "title_bg/txt_name"), nested->petVo->sname);
  }
  scene.Tap(box + "btn_save");  // back to the pen: now there are two pen pets
  scene.Seconds(0.5);

  EventBus::Instance().post(GameEvent::show_petinfo, std::make_shared<ShowPetInfoEventVo>(penned));
  scene.Seconds(1);
  Picture shot(scene, "petinfo_pen.png");
  EXPECT_TRUE(shot.Shows(Part(scene, box + "head_bg/img_head"), 0.3));
  EXPECT_TRUE(shot.Shows(Part(scene, box + "btn_fs")));
  EXPECT_TRUE(shot.Shows(Part(scene, box + "btn_show")));
  EXPECT_FALSE(scene.Driver().IsVisible(box + "btn_save"));
  EXPECT_TRUE(shot.Shows(Part(scene, box + "btn_close")));
  EXPECT_EQ(scene.Driver().ReadText(box + "title_bg/txt_name"), penned->petVo->sname);
  scene.Tap(box + "btn_close");  // the ✕ closes it, the pet stays in the pen
  scene.Seconds(0.5);
  EXPECT_FALSE(scene.Driver().IsVisible("PetInfoDialog/Panel/box"));
  EXPECT_EQ(scene.gm().GetLanGamePetVoAry().size(), 2u);
}

TEST(PenPictures, CarDialogWithArrivedAndTravellingRows) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.gm().BuyGift(1, 1);
  scene.gm().BuyGift(3, 2);
  scene.clock.Advance(61);  // the first has arrived
  scene.Tap("bottomCtn/btn_3");
  scene.Seconds(1.2);
  Picture shot(scene, "car.png");
  const char* list = "CarDialog/Panel/box/scrollView_car";
  for (int row = 0; row < 3; ++row) {
    Node* cell = ListCell(scene, list, row);
    ASSERT_NE(cell, nullptr) << row;
    auto* render = cell->GetComponent<CarRender>();
    EXPECT_TRUE(shot.Shows(render->img_box->GetNode(), 0.3)) << "box on row " << row;
    EXPECT_TRUE(shot.Shows(render->btn_song)) << "deliver button on row " << row;
    EXPECT_EQ(render->txt_arrived->ActiveSelf(), row == 0) << row;
  }
  EXPECT_EQ(ListCell(scene, list, 0)->GetComponent<CarRender>()->txt_time->GetText(), "");
  EXPECT_EQ(ListCell(scene, list, 1)->GetComponent<CarRender>()->txt_time->GetText(),
            "13:59");  // 900 s less the 61 gone
  EXPECT_TRUE(shot.Shows(Part(scene, "CarDialog/Panel/box/btn_close")));
  scene.Tap("CarDialog/Panel/box/btn_close");
  scene.Seconds(0.5);
  EXPECT_FALSE(scene.Driver().IsVisible("CarDialog/Panel/box"));
}

// The pen full of different species, twelve at a time, until every species of the table has
// been shown: each cell shows its own pet, and no two cells draw the same picture.
TEST(PenPictures, EverySpeciesInThePen) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.gm().petLanAry = std::vector<int>(8, 1);
  const auto& species = scene.gm().configManager->petVoAry;
  const char* list = "PetLanDialog/Panel/box/scrollView_cw";
  for (size_t first = 0; first < species.size(); first += 12) {
    scene.gm().gamePetVoAry.clear();
    const size_t count = std::min<size_t>(12, species.size() - first);
    for (size_t i = 0; i < count; ++i) scene.NewPet(species[first + i]->id);
    scene.Tap("bottomCtn/btn_2");
    scene.Seconds(1);
    Picture shot(scene, "pen_species_" + std::to_string(first / 12 + 1) + ".png");
    std::set<std::string> pictures;
    for (size_t slot = 0; slot < count; ++slot) {
      Node* cell = ListCell(scene, list, static_cast<int>(slot));
      ASSERT_NE(cell, nullptr) << slot;
      Node* pet = cell->Find("effect_pet/res");
      ASSERT_NE(pet, nullptr) << slot;
      EXPECT_TRUE(shot.Shows(pet, 0.3)) << species[first + slot]->sname;
      if (auto* image = pet->GetComponent<Image>()) pictures.insert(image->SpriteName());
    }
    EXPECT_EQ(pictures.size(), count) << "two species share a picture";
    scene.Tap("PetLanDialog/btn_back");
    scene.Seconds(0.6);
  }
}
