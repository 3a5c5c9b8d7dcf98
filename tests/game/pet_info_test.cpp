// The pet info as a player meets it: the income and trait lines of a pet in a nest, taking it
// back to the pen, sending a pen pet to a free nest (never over a filled one), and releasing
// it for the diamonds the prompt promises.

#include <algorithm>

#include "PenScene.h"
#include "core/config/PetVo.h"
#include "core/config/SkillVo.h"
#include "core/events/GameEvent.h"
#include "engine/ui/Image.h"
#include "game/events/ShowPetInfoEventVo.h"
#include "game/pen/PetInfoDialog.h"
#include "game/pen/PetLanRender.h"

using namespace game_test;

namespace {
constexpr const char* kInfo = "PetInfoDialog/Panel/box/";
constexpr const char* kPenList = "PetLanDialog/Panel/box/scrollView_cw";

std::string InfoPath(const std::string& part) { return std::string(kInfo) + part; }

// The board index of the nest with this id.
int IndexOfNest(GameScene& scene, int woId) {
  for (Wo* wo : scene.Board().woAry)
    if (wo->id == woId) return wo->boardIndex;
  return -1;
}

void GiveTrait(GameScene& scene, GamePetVo& pet, int skillId, int value) {
  auto skill = std::make_shared<GameSkillVo>();
  skill->skillVo = scene.gm().configManager->GetSkillVoBy(skillId);
  skill->skillval = value;
  pet.skillMap["skill_1"] = skill;
}

// Opens the pen from the bottom bar and taps the pet in slot `slot`.
void OpenPenInfo(GameScene& scene, int slot) {
  scene.Tap("bottomCtn/btn_2");
  Settle(scene);
  Node* cell = ListCell(scene, kPenList, slot);
  ASSERT_NE(cell, nullptr);
  TapNode(scene, cell->Find("btn_pet"));
  Settle(scene);
}
}  // namespace

// Nest mode: the green bonus is what the nest adds (a double nest doubles a produce of 60),
// and a trait that earns diamonds or tickets shows its line per hour.
TEST(PetInfoNest, IncomeAndTraitLines) {
  struct Case {
    int woId;
    int skillId;  // 0: no trait
    const char* gold;
    const char* icon;  // extra line, or null when hidden
  } cases[] = {
      {1, 0, "+60(+0)/分", nullptr}, {10, 0, "+60(+60)/分", nullptr}, {1, 3, nullptr, "ui/zuan"},
      {1, 5, nullptr, "ui/quan"},    {1, 1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    GameScene scene;
    scene.Veteran();
    scene.Open();
    const int index = IndexOfNest(scene, c.woId);
    ASSERT_GE(index, 0);
    scene.Unlock(index);
    auto pet = scene.NewPet(27);  // produce 60
    if (c.skillId) GiveTrait(scene, *pet, c.skillId, 2);
    scene.Nest(index).setPet(pet->id);
    // As a tap on the nest asks (the nest may lie in a region out of sight).
    EventBus::Instance().post(GameEvent::show_petinfo,
                              std::make_shared<ShowPetInfoEventVo>(&scene.Nest(index)));
    Settle(scene);
    const std::string label =
        "nest " + std::to_string(c.woId) + " skill " + std::to_string(c.skillId);
    ASSERT_TRUE(scene.Driver().IsVisible(InfoPath("btn_save"))) << label;
    EXPECT_TRUE(scene.Driver().IsVisible(InfoPath("btn_move"))) << label;
    EXPECT_FALSE(scene.Driver().IsVisible(InfoPath("btn_fs"))) << label;
    EXPECT_FALSE(scene.Driver().IsVisible(InfoPath("btn_show"))) << label;
    if (c.gold) {
      EXPECT_EQ(scene.Driver().ReadText(InfoPath("gold_line/txt_gold")), c.gold) << label;
    }
    EXPECT_EQ(scene.Driver().IsVisible(InfoPath("tran_zuan")), c.icon != nullptr) << label;
    if (c.icon) {
      auto* icon = scene.Driver().Find(InfoPath("tran_zuan/icon"))->GetComponent<Image>();
      EXPECT_EQ(icon->SpriteAtlas() + "/" + icon->SpriteName(), c.icon) << label;
      EXPECT_NE(scene.Driver().ReadText(InfoPath("tran_zuan/txt")).find("/小时"),
                std::string::npos);
    }
    if (c.skillId) {
      EXPECT_EQ(scene.Driver().ReadText(InfoPath("txt_te")),
                "特点：" + pet->GetSkill()->skillVo->sname);
    } else {
      EXPECT_EQ(scene.Driver().ReadText(InfoPath("txt_te")), "");
    }
    EXPECT_EQ(scene.Driver().ReadText(InfoPath("txt_type")),
              "科类：" + std::string(PetInfoDialog::keAry[pet->petVo->race - 1]));
  }
}

// Taking a pet back empties its nest and puts it in the pen, unless the pen is full.
TEST(PetInfoNest, TakingBackNeedsRoomInThePen) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto pet = scene.PlacePet(0, 1);
  for (int species : {2, 3, 4, 5}) scene.NewPet(species);  // the pen is full
  scene.TapNest(0);
  Settle(scene);
  scene.Tap(InfoPath("btn_save"));
  EXPECT_TRUE(scene.Prompted("宠栏中没有空位"));
  EXPECT_TRUE(scene.Nest(0).HasPet());

  scene.gm().petLanAry[0] = 1;  // one more slot
  scene.Tap(InfoPath("btn_save"));
  Settle(scene);
  EXPECT_FALSE(scene.Nest(0).HasPet());
  EXPECT_EQ(pet->pos, GamePetVo::kPen);
  EXPECT_FALSE(scene.Driver().IsVisible(InfoPath("btn_save")));
}

// Pen mode sends the pet to an unlocked empty nest; a pen index that names a filled nest (the
// pen was opened from it, then it was filled) never overwrites that nest's pet.
TEST(PetInfoPen, SendingFillsOnlyAFreeUnlockedNest) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto resident = scene.PlacePet(0, 1);
  scene.Unlock(1);
  auto pet = scene.NewPet(2);
  OpenPenInfo(scene, 0);
  ASSERT_TRUE(scene.Driver().IsVisible(InfoPath("btn_show")));
  EXPECT_TRUE(scene.Driver().IsVisible(InfoPath("btn_fs")));
  EXPECT_FALSE(scene.Driver().IsVisible(InfoPath("btn_save")));
  EXPECT_EQ(scene.Driver().ReadText(InfoPath("gold_line/txt_gold")),
            "+" + std::to_string(pet->petVo->produce) + "/分");
  Chongwuwo::Input().penWoIndex = 0;  // stale: nest 0 is filled
  scene.Tap(InfoPath("btn_show"));
  Settle(scene);
  EXPECT_EQ(scene.Nest(0).gameWoVo->gamePetVo, resident);
  EXPECT_EQ(resident->pos, GamePetVo::kNest);
  ASSERT_TRUE(scene.Nest(1).HasPet());
  EXPECT_EQ(scene.Nest(1).gameWoVo->gamePetVo->id, pet->id);
  EXPECT_EQ(Chongwuwo::Input().penWoIndex, -1);

  // No free nest left: the player is told, the pet stays in the pen.
  auto third = scene.NewPet(3);
  scene.Tap("PetLanDialog/btn_back");
  Settle(scene);
  OpenPenInfo(scene, 0);
  scene.Tap(InfoPath("btn_show"));
  EXPECT_TRUE(scene.Prompted("没有空的窝"));
  EXPECT_EQ(third->pos, GamePetVo::kPen);
}

// A pen pet whose kind is nested already is not invited into a nest: 放入小窝 is grey, and
// pressed it says why and leaves the pet in the pen. Another kind gets the green button.
TEST(PetInfoPen, AKindAlreadyNestedIsNotInvitedIn) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.PlacePet(0, 1);
  scene.Unlock(1);
  auto twin = scene.NewPet(1);
  auto other = scene.NewPet(2);
  OpenPenInfo(scene, 0);
  auto look = [&] {
    return scene.Driver().Find(InfoPath("btn_show"))->GetComponent<Image>()->SpriteName();
  };
  EXPECT_EQ(look(), "dlg_btn_gray");
  scene.Tap(InfoPath("btn_show"));
  Settle(scene);
  EXPECT_TRUE(scene.Prompted(GameManager::kSameKindNested));
  EXPECT_EQ(twin->pos, GamePetVo::kPen);
  EXPECT_FALSE(scene.Nest(1).HasPet());

  EventBus::Instance().post(GameEvent::show_petinfo, std::make_shared<ShowPetInfoEventVo>(other));
  Settle(scene);
  EXPECT_EQ(look(), "dlg_btn_green");
}

// Release asks first; confirmed, the pet goes and the promised diamonds (its quality) come,
// the species stays known. Declined, nothing changes.
TEST(PetInfoPen, ReleaseGrantsDiamondsByQuality) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto pet = scene.NewPet(27);  // quality 2
  scene.gm().zuan = 10;
  OpenPenInfo(scene, 0);
  scene.Tap(InfoPath("btn_fs"));
  Settle(scene);
  EXPECT_EQ(scene.Driver().ReadText("AlertDialog/Panel/box/txt_info"),
            "放生该宠物,可以获得少量钻石");
  scene.Tap("AlertDialog/Panel/box/ctn/btn_cancel");
  Settle(scene);
  EXPECT_NE(scene.gm().GetGamePetVoBy(pet->id), nullptr);
  EXPECT_EQ(scene.gm().zuan, 10);

  scene.Tap(InfoPath("btn_fs"));
  Settle(scene);
  const int writes = scene.MainWrites();
  scene.Tap("AlertDialog/Panel/box/ctn/btn_ok");
  Settle(scene);
  EXPECT_EQ(scene.gm().GetGamePetVoBy(pet->id), nullptr);
  EXPECT_EQ(scene.gm().zuan, 10 + GameManager::LetGoDiamonds(*pet));
  EXPECT_EQ(GameManager::LetGoDiamonds(*pet), 2);
  EXPECT_GT(scene.MainWrites(), writes);
  EXPECT_EQ(scene.gm().petIdMap.count("27"), 1u);
  EXPECT_FALSE(scene.Driver().IsVisible(InfoPath("btn_fs")));
  Node* cell = ListCell(scene, kPenList, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetComponent<PetLanRender>()->gamePetVo, nullptr);
}

// A pen pet that left the pen while its info was open is neither sent nor released.
TEST(PetInfoPen, APetNoLongerInThePenIsLeftAlone) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.Unlock(0);
  scene.Unlock(1);
  auto pet = scene.NewPet(2);
  OpenPenInfo(scene, 0);
  scene.Nest(0).setPet(pet->id);  // placed meanwhile
  EventLog moves(GameEvent::movepet_wo);
  scene.Tap(InfoPath("btn_show"));
  Settle(scene);
  EXPECT_EQ(moves.Count(), 0);
  EXPECT_FALSE(scene.Nest(1).HasPet());
  EXPECT_FALSE(scene.Driver().IsVisible(InfoPath("btn_fs")));
  const int zuan = scene.gm().zuan;
  EventBus::Instance().post(GameEvent::show_petinfo, std::make_shared<ShowPetInfoEventVo>(pet));
  Settle(scene);
  scene.Tap(InfoPath("btn_fs"));
  Settle(scene);
  EXPECT_FALSE(scene.Driver().IsVisible("AlertDialog/Panel/box/ctn/btn_ok"));
  EXPECT_NE(scene.gm().GetGamePetVoBy(pet->id), nullptr);
  EXPECT_EQ(scene.gm().zuan, zuan);
}

// The quality is named in words as the pet boxes name it, not left to the name's colour.
TEST(PetInfoPen, TheQualityIsNamedInWords) {
  const struct {
    int type;
    const char* text;
  } cases[] = {{1, "品质：普通"}, {2, "品质：精致"}, {3, "品质：稀有"}, {4, "品质：传说"}};
  for (const auto& c : cases) {
    GameScene scene;
    scene.Veteran();
    scene.Open();
    const auto& rows = scene.gm().configManager->petVoAry;
    auto species =
        std::find_if(rows.begin(), rows.end(), [&](auto& v) { return v->type == c.type; });
    ASSERT_NE(species, rows.end()) << c.type;
    scene.NewPet((*species)->id);
    OpenPenInfo(scene, 0);
    EXPECT_EQ(scene.Driver().ReadText(InfoPath("txt_quality")), c.text) << c.type;
    EXPECT_TRUE(scene.Driver().IsVisible(InfoPath("txt_quality"))) << c.type;
  }
}
