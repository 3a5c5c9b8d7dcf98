// The role dialog as a player meets it in role mode: locked pieces, buying with diamonds,
// wearing free pieces, the video unlock paid once to the piece that asked, worn pieces
// across a restart, and complete suits with their bonuses.

#include "ShopScene.h"
#include "core/config/ChengjiuVo.h"
#include "core/config/PetVo.h"
#include "core/config/RoleskinVo.h"
#include "core/config/SuitVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameChengjiuVo.h"
#include "core/state/GameRoleskinVo.h"
#include "core/tools/GameConst.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/roles/RoleIconRender.h"
#include "game/roles/RoleUIDialog.h"
#include "game/roles/SuitRender.h"
#include "game/skins/SkinDialog.h"
#include "services/ads/ADTool.h"
#include "ui/character/BoneAnim.h"
#include "ui/widgets/Swiper.h"

using namespace game_test;

namespace {

// A video that is loaded and shows when asked (the player then watches it).
class ReadyVideo final : public RewardVideoAd {
 public:
  void SetInteractionListener(std::shared_ptr<RewardAdInteractionListener>) override {}
  void Show() override {}
  void Dispose() override {}
  void SetPrice(double) override {}
  void Win(double) override {}
  void Loss(double, const std::string&, const std::string&) override {}
};

void PostReward(const std::string& placement, int amount) {
  auto vo = std::make_shared<BaseEventVo>(placement);
  vo->valint = amount;
  EventBus::Instance().post(AppEvent::AD_jl, vo);
}

class RoleTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(scene_); }
  void TearDown() override { ADTool::Reset(); }

  static void Start(GameScene& scene, int nests = 12) {
    scene.Veteran();
    scene.Open();
    for (int i = 0; i < nests; ++i) scene.Unlock(i);
    scene.Tap("bottomCtn/btn_0");
    scene.Seconds(1);
  }

  // The role dialog of slot 1-4, opened from its button in role mode.
  RoleUIDialog* OpenSlot(int slot) {
    scene_.Tap("roleUI/ui/btn_role_" + std::to_string(slot - 1));
    scene_.Seconds(0.5);
    return OpenedDialog<RoleUIDialog>("RoleUIDialog");
  }
  RoleIconRender* Cell(RoleUIDialog* dialog, int id) {
    for (int i = 0; i < static_cast<int>(dialog->roleskinVoAry.size()); ++i)
      if (dialog->roleskinVoAry[i]->id == id) {
        dialog->scrollView_role->ScrollToIndex(i);
        scene_.Frames(1);
        return CellOf<RoleIconRender>(dialog->scrollView_role, i);
      }
    return nullptr;
  }
  static bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
  void TapPicture(RoleUIDialog* dialog, int id) {
    TapNode(scene_, Cell(dialog, id)->img->GetNode());
  }
  void TapBuy(RoleUIDialog* dialog, int id) { TapNode(scene_, Cell(dialog, id)->tran_btn); }
  int State(int id) {
    auto record = scene_.gm().getGameRoleskinVo(id);
    return record ? record->state : -1;
  }
  std::string Worn(const std::string& slot) {
    return scene_.View().roleAnim->FindSlot(slot)->attachment;
  }
  int64_t RoleAchievement() {
    for (const auto& a : scene_.gm().gameChengjiuVoAry)
      if (a->chengjiuVo && a->chengjiuVo->type == GameConst::cj_10) return a->num;
    return -1;
  }

  GameScene scene_;
};

}  // namespace

// Too few nests: the lock shows and a tap says how many more are needed.
TEST(RoleLock, APieceNeedingMoreNestsIsLocked) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  for (int i = 0; i < 5; ++i) scene.Unlock(i);
  scene.Tap("bottomCtn/btn_0");
  scene.Seconds(1);
  scene.Tap("roleUI/ui/btn_role_0");
  scene.Seconds(0.5);
  auto* dialog = OpenedDialog<RoleUIDialog>("RoleUIDialog");
  ASSERT_NE(dialog, nullptr);
  RoleIconRender* cell = nullptr;
  for (int i = 0; i < static_cast<int>(dialog->roleskinVoAry.size()); ++i)
    if (dialog->roleskinVoAry[i]->id == 106)
      cell = CellOf<RoleIconRender>(dialog->scrollView_role, i);
  ASSERT_NE(cell, nullptr);  // needs 8 nests
  EXPECT_TRUE(cell->img_lock->GetNode()->ActiveSelf());
  EXPECT_FALSE(cell->tran_btn->ActiveSelf());
  EXPECT_FALSE(cell->tran_gkbtn->ActiveSelf());
  TapNode(scene, cell->img->GetNode());
  EXPECT_TRUE(scene.Prompted("再解锁3个窝"));
  EXPECT_EQ(scene.gm().getGameRoleskinVo(106), nullptr);
}

// A piece costing 300: with 299 diamonds its price is grey and buying is refused; with 300 it
// is owned and worn at once, and the piece worn before stays owned.
TEST_F(RoleTest, BuyingWithDiamondsWearsThePiece) {
  GameManager& gm = scene_.gm();
  gm.zuan = 100;
  RoleUIDialog* dialog = OpenSlot(1);
  ASSERT_NE(dialog, nullptr);
  TapBuy(dialog, 103);  // 100 diamonds
  EXPECT_EQ(State(103), GameRoleskinVo::kWorn);
  EXPECT_EQ(Worn("head/1001_1"), "head/1003_1");
  gm.zuan = 299;
  dialog->UpdateData();
  RoleIconRender* dear = Cell(dialog, 107);
  EXPECT_EQ(dear->txt_gold->GetText(), "300");
  EXPECT_TRUE(Same(dear->txt_gold->color, RoleIconRender::kTooDear));
  TapBuy(dialog, 107);
  EXPECT_TRUE(scene_.Prompted("钻石不足"));
  EXPECT_EQ(gm.zuan, 299);
  EXPECT_EQ(State(107), -1);

  const int64_t before = RoleAchievement();
  gm.zuan = 300;
  dialog->UpdateData();
  EXPECT_TRUE(Same(Cell(dialog, 107)->txt_gold->color, RoleIconRender::kAffordable));
  TapBuy(dialog, 107);
  EXPECT_EQ(gm.zuan, 0);
  EXPECT_EQ(State(107), GameRoleskinVo::kWorn);
  EXPECT_EQ(State(103), GameRoleskinVo::kOwned);
  EXPECT_EQ(RoleAchievement(), before + 1);
  EXPECT_EQ(Worn("head/1001_1"), "head/1006_1");
  EXPECT_TRUE(Cell(dialog, 107)->img_sel->GetNode()->ActiveSelf());
  EXPECT_FALSE(Cell(dialog, 103)->img_sel->GetNode()->ActiveSelf());
  EXPECT_FALSE(Cell(dialog, 103)->tran_btn->ActiveSelf());

  // Worn pieces survive a restart.
  scene_.Seconds(1);
  const auto saved = scene_.SaveFiles();
  GameScene restarted(false, &saved);
  Start(restarted);
  EXPECT_EQ(restarted.gm().GetGameRoleChuanskinVo(1)->roleskinVo->id, 107);
  EXPECT_EQ(restarted.View().roleAnim->FindSlot("head/1001_1")->attachment, "head/1006_1");
}

// A free piece worn gets its record (owned) and is worn; trying on a piece not owned only
// dresses the character until the dialog closes (by its ✕).
TEST_F(RoleTest, WearingAFreePieceMakesItsRecord) {
  RoleUIDialog* dialog = OpenSlot(2);
  EXPECT_TRUE(Cell(dialog, 201)->img_sel->GetNode()->ActiveSelf());  // the default is on
  TapPicture(dialog, 203);  // 150 diamonds, not owned: tried on
  EXPECT_EQ(Worn("body_1/1006_4"), "body_1/1003_1");
  EXPECT_EQ(State(203), -1);
  TapPicture(dialog, 201);
  EXPECT_EQ(State(201), GameRoleskinVo::kWorn);
  EXPECT_EQ(Worn("body_1/1006_4"), "body_1/1006_4");
  TapPicture(dialog, 203);
  scene_.Tap("RoleUIDialog/Panel/box/btn_close");
  scene_.Seconds(0.3);
  EXPECT_FALSE(dialog->isShow());
  EXPECT_EQ(Worn("body_1/1006_4"), "body_1/1006_4");  // closing takes the tried piece off
}

// A video piece is paid once, to the piece whose video it was; no video ready says so.
TEST_F(RoleTest, AVideoPieceIsPaidOnceToThePieceThatAsked) {
  GameManager& gm = scene_.gm();
  RoleUIDialog* dialog = OpenSlot(1);
  ADTool::Reset();
  TapNode(scene_, Cell(dialog, 102)->tran_gkbtn);
  EXPECT_TRUE(scene_.Prompted("广告正在加载中"));
  EXPECT_EQ(State(102), -1);

  ADTool::tbAd = std::make_shared<ReadyVideo>();
  ADTool::rewardVideoAdLoadSuccess = true;
  TapNode(scene_, Cell(dialog, 102)->tran_gkbtn);
  ADTool::isShowAD = false;
  PostReward("roleskin", 105);  // another piece's number: nothing
  EXPECT_EQ(State(105), -1);
  EXPECT_EQ(State(102), -1);
  const int videos = gm.gkNum;
  PostReward("roleskin", 102);
  PostReward("roleskin", 102);
  scene_.Frames(2);
  EXPECT_EQ(State(102), GameRoleskinVo::kWorn);
  EXPECT_EQ(gm.gkNum, videos + 1);
  EXPECT_EQ(Worn("head/1001_1"), "head/1002_1");
  EXPECT_FALSE(Cell(dialog, 102)->tran_gkbtn->ActiveSelf());
}

// Owning every piece of a suit adds its income and event bonuses; the suit page shows it
// unlocked and the suit tab sums them.
TEST_F(RoleTest, ACompleteSuitAddsItsBonuses) {
  GameManager& gm = scene_.gm();
  auto pet = scene_.PlacePet(20, 1);
  const int64_t before = gm.getPetMinutesGold(false);
  gm.zuan = 1000;
  RoleUIDialog* dialog = OpenSlot(1);
  TapBuy(dialog, 104);  // head 1004_1
  EXPECT_EQ(gm.getSuitBuffAry()[0], 0);
  dialog->hide(false);
  scene_.Seconds(0.3);
  dialog = OpenSlot(2);
  TapBuy(dialog, 204);  // upper body 1004_1: the suit "公主之梦" needs no more
  EXPECT_EQ(gm.GetUnlockSuitAry()[3], 1);
  EXPECT_EQ(gm.getSuitBuffAry(), (std::array<int, 2>{8, 8}));
  EXPECT_EQ(gm.getPetMinutesGold(false), before + pet->petVo->produce * 8 / 100);
  dialog->hide(false);
  scene_.Tap("roleUI/ui/btn_back");
  scene_.Seconds(0.5);
  scene_.Tap("bottomCtn/btn_4");
  scene_.Seconds(0.5);
  scene_.Tap("toggleGroup/tab_2");
  scene_.Seconds(0.3);
  auto* skins = OpenedDialog<SkinDialog>("SkinDialog");
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(skins->txt_add->GetText(), "宠物收益+8%\n事件概率+8%");
  skins->swiper_suit->ScrollTo(2);
  for (Node* view : skins->swiper_suit->itemAry) {
    auto* page = view->GetComponent<SuitRender>();
    if (page && page->suitVo && page->suitVo->id == 3) {
      EXPECT_TRUE(page->IsUnlocked());
      EXPECT_FALSE(page->img_lock->GetNode()->ActiveSelf());
    }
  }
}
