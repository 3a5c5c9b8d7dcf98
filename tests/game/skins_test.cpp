// The collection dialog as a player meets it: the bonus lines of the tabs, owning skins by
// fragments, putting a skin in use, the info of a skin and of a fish, and the suit pages.

#include "ShopScene.h"
#include "core/config/BuildSkinVo.h"
#include "core/config/FishVo.h"
#include "core/config/SuitVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameBuildSkinVo.h"
#include "core/tools/DataTool.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/roles/SuitRender.h"
#include "game/skins/SkinDialog.h"
#include "game/skins/SkinFishItem.h"
#include "game/skins/SkinInfoDialog.h"
#include "game/skins/SkinItem.h"
#include "ui/building/Bgui.h"
#include "ui/character/BoneAnim.h"
#include "ui/widgets/ExpBar.h"
#include "ui/widgets/SToggleGroup.h"
#include "ui/widgets/Swiper.h"

using namespace game_test;

namespace {

void Fragments(int skin, int count) {
  DataTool::chulijiangli({ChildParamVo::Reward("buildskin", skin, count)}, 1);
}
void WholeSkin(int skin) { DataTool::chulijiangli({ChildParamVo::Reward("buildid", skin, 1)}, 1); }

class SkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.Veteran();
    scene_.Open();
  }

  SkinDialog* OpenSkins() {
    scene_.Tap("bottomCtn/btn_4");
    scene_.Seconds(0.5);
    return OpenedDialog<SkinDialog>("SkinDialog");
  }
  void Kind(int kind) {
    scene_.Tap("toggleGroup2/tab_" + std::to_string(kind - 1));
    scene_.Seconds(0.2);
  }
  void Tab(int tab) {
    scene_.Tap("toggleGroup/tab_" + std::to_string(tab));
    scene_.Seconds(0.2);
  }
  // The cell of the skin `id` in the list of its kind.
  SkinItem* Cell(SkinDialog* skins, int id) {
    for (int i = 0; i < static_cast<int>(skins->buildSkinVoAry.size()); ++i)
      if (skins->buildSkinVoAry[i]->id == id) return CellOf<SkinItem>(skins->scrollView_skin, i);
    return nullptr;
  }
  std::string Caption(SkinItem* item) {
    return item->btn->GetNode()->ActiveSelf() ? item->txt_use->GetText() : "";
  }

  GameScene scene_;
};

}  // namespace

// Two owned skins: "宠物收益+10" on the skin tab, and every nested pet earns 5 gold a minute
// more per skin.
TEST_F(SkinTest, TwoOwnedSkinsRaiseEveryNestedPetsIncome) {
  scene_.PlacePet(0, 1);
  scene_.PlacePet(1, 2);
  GameManager& gm = scene_.gm();
  const int64_t before = gm.getPetMinutesGold(false);
  WholeSkin(1002);  // buff 2
  WholeSkin(1011);  // buff 4
  EXPECT_EQ(gm.getPetMinutesGold(false), before + 2 * 2 * 5);
  SkinDialog* skins = OpenSkins();
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(skins->selectedIndex, 0);
  EXPECT_EQ(skins->txt_add->GetText(), "宠物收益+10\n高品质盒子概率+6%");
  EXPECT_EQ(Caption(Cell(skins, 1002)), "使用");
}

// 25 fragments plus 10 of a skin needing 30 own it: the bar until then, the use button after.
TEST_F(SkinTest, FragmentsFillTheBarThenOwnTheSkin) {
  Fragments(1002, 25);
  SkinDialog* skins = OpenSkins();
  SkinItem* item = Cell(skins, 1002);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->numBar->GetNode()->ActiveSelf());
  EXPECT_EQ(item->numBar->ValueText(), "25/30");
  EXPECT_FALSE(item->btn->GetNode()->ActiveSelf());
  EXPECT_EQ(scene_.gm().getGameBuildSkinVoById(1002)->state, GameBuildSkinVo::kCollecting);
  Fragments(1002, 10);
  scene_.Frames(2);
  EXPECT_EQ(scene_.gm().getGameBuildSkinVoById(1002)->state, GameBuildSkinVo::kOwned);
  EXPECT_FALSE(item->numBar->GetNode()->ActiveSelf());
  EXPECT_EQ(Caption(item), "使用");
  // A skin without fragments shows an empty bar; the default skin is in use.
  EXPECT_EQ(Cell(skins, 1003)->numBar->ValueText(), "0/60");
  EXPECT_EQ(Caption(Cell(skins, 1001)), "使用中");
  EXPECT_FALSE(Cell(skins, 1001)->CanUse());
}

// Putting skin B of the house kind in use over A flips their buttons, posts the skin change
// and redraws the house; the lawn in use is untouched.
TEST_F(SkinTest, PuttingAnotherSkinInUseFlipsTheButtons) {
  GameManager& gm = scene_.gm();
  WholeSkin(1010);
  WholeSkin(1011);
  SkinDialog* skins = OpenSkins();
  Kind(3);
  TapNode(scene_, Cell(skins, 1010)->btn->GetNode());
  EXPECT_EQ(Caption(Cell(skins, 1010)), "使用中");
  EventLog changes(GameEvent::change_skin);
  TapNode(scene_, Cell(skins, 1011)->btn->GetNode());
  EXPECT_EQ(Caption(Cell(skins, 1011)), "使用中");
  EXPECT_FALSE(Cell(skins, 1011)->CanUse());
  EXPECT_EQ(Caption(Cell(skins, 1010)), "使用");
  EXPECT_EQ(Caption(Cell(skins, 1009)), "使用");
  ASSERT_EQ(changes.Count(), 1);
  EXPECT_EQ(changes.payloads[0], 1011);
  EXPECT_EQ(gm.getGameBuildSkinVo(3)->buildSkinVo->id, 1011);
  EXPECT_EQ(gm.getGameBuildSkinVo(4)->buildSkinVo->id, 1013);
  EXPECT_EQ(scene_.View().bgui->img_fangzi->SpriteName(), "1011");
  // The skin in use is kept across a restart.
  scene_.Seconds(1);
  const auto saved = scene_.SaveFiles();
  GameScene restarted(false, &saved);
  restarted.Veteran();
  restarted.Open();
  EXPECT_EQ(restarted.gm().getGameBuildSkinVo(3)->buildSkinVo->id, 1011);
}

// The info of a lawn skin: its kind as the title and its box chance (not income).
TEST_F(SkinTest, InfoNamesTheKindAndTheBoxChance) {
  SkinDialog* skins = OpenSkins();
  Kind(4);
  TapNode(scene_, Cell(skins, 1015)->img_head->GetNode());
  scene_.Seconds(0.4);
  auto* info = dynamic_cast<SkinInfoDialog*>(skins->skinInfoDialog);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isShow());
  EXPECT_EQ(info->txt_title->GetText(), "草坪皮肤");
  EXPECT_EQ(info->txt_cont->GetText(), "高品质盒子概率+4%");
  EXPECT_EQ(info->img_icon->SpriteName(), "bd_1015");
}

// The fish tab promises only what fish give (the box chance); a fish's info has its name.
TEST_F(SkinTest, TheFishTabAndAFishsInfo) {
  GameManager& gm = scene_.gm();
  const auto fish = gm.configManager->getFishVoAry(-1);
  ASSERT_GE(fish.size(), 3u);
  gm.addFish(fish[0]->id);
  gm.addFish(fish[1]->id);
  SkinDialog* skins = OpenSkins();
  Tab(1);
  EXPECT_EQ(skins->txt_add->GetText(),
            "高品质盒子概率+" + std::to_string(fish[0]->buff + fish[1]->buff) + "%");
  EXPECT_FALSE(skins->toggleGroup2->GetNode()->ActiveSelf());
  EXPECT_FALSE(skins->scrollView_skin->GetNode()->ActiveSelf());
  Node* cell = skins->scrollView_fish->CellFor(1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(scene_.Driver().ReadTextOf(cell->Find("txt_name")), fish[1]->sname);
  EXPECT_EQ(cell->GetComponent<SkinFishItem>()->img_skin->GetColor().r, 255);
  // A fish not caught yet is a dark shape with a question mark, on its quality's background.
  Node* unknown = skins->scrollView_fish->CellFor(2);
  ASSERT_NE(unknown, nullptr);
  auto* item = unknown->GetComponent<SkinFishItem>();
  EXPECT_EQ(scene_.Driver().ReadTextOf(unknown->Find("txt_name")), "?");
  EXPECT_EQ(item->img_skin->GetColor().r, 0);
  EXPECT_EQ(item->img_bg->SpriteName(), "fishbg_" + std::to_string(fish[2]->type));
  EXPECT_EQ(item->img_skin->SpriteName(), "fi_" + fish[2]->img);
  TapNode(scene_, cell->Find("img_bg"));
  scene_.Seconds(0.4);
  ASSERT_NE(skins->skinInfoDialog, nullptr);
  EXPECT_EQ(skins->skinInfoDialog->txt_title->GetText(), fish[1]->sname);
  EXPECT_EQ(skins->skinInfoDialog->txt_cont->GetText(),
            "高品质盒子概率+" + std::to_string(fish[1]->buff) + "%");
}

// The suit pages: the arrows walk the pages and hide at the ends.
TEST_F(SkinTest, TheSuitArrowsStopAtBothEnds) {
  SkinDialog* skins = OpenSkins();
  Tab(2);
  const int pages = static_cast<int>(skins->suitVoAry.size());
  ASSERT_GE(pages, 3);
  EXPECT_FALSE(skins->btn_left->GetNode()->ActiveSelf());
  EXPECT_TRUE(skins->btn_right->GetNode()->ActiveSelf());
  for (int i = 1; i < pages; ++i) {
    scene_.Tap("btn_right");
    scene_.Seconds(0.4);
    EXPECT_EQ(skins->suitPage, i);
  }
  EXPECT_EQ(skins->swiper_suit->CurrentPage(), pages - 1);
  EXPECT_FALSE(skins->btn_right->GetNode()->ActiveSelf());
  EXPECT_TRUE(skins->btn_left->GetNode()->ActiveSelf());
  for (int i = pages - 2; i >= 0; --i) {
    scene_.Tap("btn_left");
    scene_.Seconds(0.4);
    EXPECT_EQ(skins->suitPage, i);
  }
  EXPECT_FALSE(skins->btn_left->GetNode()->ActiveSelf());
}

// A suit page after a suit with every part shows the default piece where its own suit has
// none, never the earlier suit's.
TEST_F(SkinTest, EmptySuitSlotsShowTheDefaultPiece) {
  SkinDialog* skins = OpenSkins();
  Tab(2);
  SuitRender* page = nullptr;
  for (Node* view : skins->swiper_suit->itemAry) {
    auto* render = view->GetComponent<SuitRender>();
    if (render && render->suitVo && render->suitVo->id == 1) page = render;
  }
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->anim, nullptr);
  EXPECT_EQ(page->anim->FindSlot("body_2/1001_1")->attachment, "body_2/1002_1");
  page->setData(scene_.gm().configManager->GetSuitVoAry()[2]);  // body_2 and foot empty
  EXPECT_EQ(page->anim->FindSlot("body_2/1001_1")->attachment, "body_2/1001_1");
  EXPECT_EQ(page->anim->FindSlot("foot/1001_1")->attachment, "foot/1001_1");
  EXPECT_EQ(page->anim->FindSlot("head/1001_1")->attachment, "head/1004_1");
  EXPECT_FALSE(page->IsUnlocked());
  EXPECT_TRUE(page->img_lock->GetNode()->ActiveSelf());
}
