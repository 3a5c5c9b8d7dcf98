// The merge dialog and the trait comparison as a player meets them: pets picked from the
// list into the three slots, merged into one with a trait, and the trait rolled again (once
// free, then for a video), kept or left.

#include "GameScene.h"
#include "core/config/ChengjiuVo.h"
#include "core/config/ConfigManager.h"
#include "core/config/PetVo.h"
#include "core/config/SkillVo.h"
#include "core/events/GameEvent.h"
#include "core/tools/ADType.h"
#include "core/tools/GameConst.h"
#include "engine/ui/ListView.h"
#include "game/merge/SanheyiDialog.h"
#include "game/merge/SkillRefreshDialog.h"
#include "game/pets/MaoRender.h"
#include "services/ads/ADTool.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/LongTapButton.h"

using namespace game_test;

namespace {
constexpr const char* kBox = "SanheyiDialog/Panel/box/";
constexpr const char* kRefreshBox = "SkillRefreshDialog/Panel/box/";
constexpr const char* kOk = "AlertDialog/Panel/box/ctn/btn_ok";
// Quality-2 species (A, B, C, D) and a quality-1 one.
constexpr int kA = 15, kB = 17, kC = 19, kD = 21, kPlain = 1;

std::string In(const char* box, const std::string& part) { return std::string(box) + part; }

// A text as set, colour tags included.
std::string Raw(TestDriver& driver, const std::string& path) {
  Node* node = driver.Find(path);
  Text* text = node ? node->GetComponent<Text>() : nullptr;
  return text ? text->GetText() : "(no text at " + path + ")";
}

struct SkippedAds {
  SkippedAds() {
    ADTool::Reset();
    GameManager::isDebug = true;
  }
  ~SkippedAds() {
    GameManager::isDebug = false;
    ADTool::Reset();
  }
};

class MergeScene : public GameScene {
 public:
  MergeScene() : GameScene() { Veteran(); }

  SanheyiDialog& OpenMerge() {
    View().onClickBottomBtn(1);
    Seconds(0.5);
    Node* node = Driver().Find("SanheyiDialog");
    EXPECT_NE(node, nullptr);
    return *node->GetComponent<SanheyiDialog>();
  }
  SanheyiDialog& Dialog() { return *Driver().Find("SanheyiDialog")->GetComponent<SanheyiDialog>(); }

  // The list cell showing `pet`, or null.
  MaoRender* Cell(const std::shared_ptr<GamePetVo>& pet) {
    ListView& list = *Dialog().scrollView_cw;
    for (int i = 0; i < list.ItemCount(); ++i)
      if (Node* cell = list.CellFor(i))
        if (auto* render = cell->GetComponent<MaoRender>(); render && render->gamePetVo == pet)
          return render;
    return nullptr;
  }
  Vector2 CellPoint(const std::shared_ptr<GamePetVo>& pet) {
    MaoRender* cell = Cell(pet);
    EXPECT_NE(cell, nullptr);
    return Driver().ScreenPositionOf(cell->btn_longtap->GetNode());
  }
  void Pick(const std::shared_ptr<GamePetVo>& pet) {
    Driver().TapAt(CellPoint(pet));
    Frames(2);
  }
  void LongPress(const std::shared_ptr<GamePetVo>& pet) {
    const Vector2 at = CellPoint(pet);
    Driver().PressAt(at);
    Seconds(0.7);
    Driver().ReleaseAt(at);
    Seconds(0.5);
  }
  bool Checked(const std::shared_ptr<GamePetVo>& pet) {
    MaoRender* cell = Cell(pet);
    return cell && cell->tran_gou->ActiveInHierarchy();
  }
  std::vector<int> Slots() {
    std::vector<int> ids;
    for (auto& pet : Dialog().heAry) ids.push_back(pet ? pet->id : 0);
    return ids;
  }
  // The next trait drawn: row by weight (0-99), then the value's half and value.
  void NextTrait(int weight, int half, int value) {
    for (int v : {weight, half, value}) random.Push(v);
  }
  int64_t MergeProgress() {
    for (auto& record : gm().gameChengjiuVoAry)
      if (record->chengjiuVo && record->chengjiuVo->type == GameConst::cj_3) return record->num;
    return -1;
  }
};
}  // namespace

// A, B, C of quality 2 picked in that order merge into one pet of species A with a trait;
// B and C are gone and the pen is two pets smaller. A pet of another quality is refused with
// a prompt; a fourth pick with the slots full changes nothing.
TEST(SanheyiDialog, ThreeOfOneQualityMergeIntoOneOfTheFirstSpecies) {
  MergeScene scene;
  auto a = scene.NewPet(kA), b = scene.NewPet(kB), c = scene.NewPet(kC), d = scene.NewPet(kD);
  auto plain = scene.NewPet(kPlain);
  scene.Open();
  SanheyiDialog& dialog = scene.OpenMerge();
  EXPECT_TRUE(scene.Driver().IsVisible(In(kBox, "result/tran_wen")));
  EXPECT_FALSE(scene.Driver().IsVisible(In(kBox, "tran_skill")));

  scene.Pick(a);
  scene.Pick(plain);
  EXPECT_TRUE(scene.Prompted("请选择相同品质宠物"));
  EXPECT_EQ(scene.Slots(), (std::vector<int>{a->id, 0, 0}));
  EXPECT_FALSE(scene.Checked(plain));
  scene.Pick(b);
  scene.Pick(c);
  scene.Pick(d);
  EXPECT_EQ(scene.Slots(), (std::vector<int>{a->id, b->id, c->id}));
  for (auto& pet : {a, b, c}) EXPECT_TRUE(scene.Checked(pet));
  EXPECT_FALSE(scene.Checked(d));

  const int64_t progress = scene.MergeProgress();
  const size_t pets = scene.gm().gamePetVoAry.size();
  scene.NextTrait(30, 0, 12);  // 招财, percent gold, 12 in quality 2's 10-25
  const int writes = scene.MainWrites();
  scene.Tap(In(kBox, "btn_hecheng"));
  scene.Frames(2);
  GameManager& gm = scene.gm();
  EXPECT_EQ(gm.gamePetVoAry.size(), pets - 2);
  for (auto& gone : {a, b, c}) EXPECT_EQ(gm.GetGamePetVoBy(gone->id), nullptr);
  auto made = dialog.newGamePetVo;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->petVo->id, kA);
  EXPECT_EQ(made->pos, GamePetVo::kPen);
  ASSERT_NE(made->GetSkill(), nullptr);
  EXPECT_EQ(made->GetSkill()->skillVo->sname, "招财");
  EXPECT_EQ(made->GetSkill()->skillval, 12);
  EXPECT_EQ(scene.Driver().ReadText(In(kBox, "tran_skill/txt_te")), "特点：招财");
  EXPECT_EQ(Raw(scene.Driver(), In(kBox, "tran_skill/txt_info")),
            "每分钟额外获得金币+12%<color=#92bde2>(10-25)</color>");
  EXPECT_TRUE(scene.Driver().IsVisible(In(kBox, "tran_skill")));
  EXPECT_FALSE(scene.Driver().IsVisible(In(kBox, "result/tran_wen")));
  EXPECT_EQ(scene.Slots(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(scene.MergeProgress(), progress + 1);
  EXPECT_GT(scene.MainWrites(), writes);
  // The merged pet is in the list, its cell unchecked.
  scene.Seconds(0.5);
  EXPECT_NE(scene.Cell(made), nullptr);
  EXPECT_FALSE(scene.Checked(made));
}

// A selected pet tapped again leaves its slot and loses its check; the slot's own button
// empties it too. A merge with a slot empty asks for pets and changes nothing.
TEST(SanheyiDialog, TappingAgainOrTheSlotEmptiesIt) {
  MergeScene scene;
  auto a = scene.NewPet(kA), b = scene.NewPet(kB);
  scene.Open();
  scene.OpenMerge();
  scene.Pick(a);
  scene.Pick(b);
  scene.Pick(a);
  EXPECT_EQ(scene.Slots(), (std::vector<int>{0, b->id, 0}));
  EXPECT_FALSE(scene.Checked(a));
  EXPECT_TRUE(scene.Checked(b));
  scene.Tap(In(kBox, "slots/btn_2"));
  scene.Frames(2);
  EXPECT_EQ(scene.Slots(), (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(scene.Checked(b));

  scene.Pick(a);
  const size_t pets = scene.gm().gamePetVoAry.size();
  scene.Tap(In(kBox, "btn_hecheng"));
  EXPECT_TRUE(scene.Prompted("请选择宠物"));
  EXPECT_EQ(scene.gm().gamePetVoAry.size(), pets);
}

// A pet in a slot sent to a nest through its info (long press) has left the pen: its slot
// empties, and the merge asks for a pet again instead of taking a pet from a nest.
TEST(SanheyiDialog, APetThatLeftThePenIsNotMerged) {
  MergeScene scene;
  auto a = scene.NewPet(kA), b = scene.NewPet(kB), c = scene.NewPet(kC);
  scene.Open();
  scene.Unlock(0);
  scene.OpenMerge();
  for (auto& pet : {a, b, c}) scene.Pick(pet);
  scene.LongPress(b);
  ASSERT_TRUE(scene.Driver().IsVisible("PetInfoDialog/Panel/box/btn_show"));  // "放入小窝"
  scene.Tap("PetInfoDialog/Panel/box/btn_show");
  scene.Seconds(0.5);
  EXPECT_EQ(b->pos, GamePetVo::kNest);
  EXPECT_EQ(scene.Slots(), (std::vector<int>{a->id, 0, c->id}));
  EXPECT_EQ(scene.Cell(b), nullptr);
  // The list, refreshed, still marks the two pets in their slots.
  EXPECT_TRUE(scene.Checked(a));
  EXPECT_TRUE(scene.Checked(c));

  scene.Tap(In(kBox, "btn_hecheng"));
  EXPECT_TRUE(scene.Prompted("请选择宠物"));
  EXPECT_NE(scene.gm().GetGamePetVoBy(b->id), nullptr);
  EXPECT_EQ(scene.gm().gamePetVoAry.size(), 3u);
}

// The range shown is the pet quality's pair of the trait row, "lo-hi".
TEST(SanheyiDialog, RangeTextIsTheQualitysPair) {
  SkillVo row;
  row.buff = "1_5#10_20#30_60";
  struct Case {
    int quality;
    const char* text;
  };
  for (const Case c : {Case{1, "1-5"}, Case{2, "10-20"}, Case{3, "30-60"}, Case{4, ""}})
    EXPECT_EQ(SanheyiDialog::RangeText(row, c.quality), c.text) << c.quality;
}

// After a merge: the first roll is free (after confirmation) and opens the comparison with
// the proposal in colour; the trait changes only when kept. The second roll from the merge
// dialog, and every roll again in the comparison, needs a video; a video roll changes only
// the proposal. Keeping an equal roll still saves.
TEST(SkillRefreshDialog, OneFreeRollThenVideosAndOnlyKeepChangesTheTrait) {
  MergeScene scene;
  SkippedAds ads;
  auto a = scene.NewPet(kA), b = scene.NewPet(kB), c = scene.NewPet(kC);
  scene.Open();
  SanheyiDialog& dialog = scene.OpenMerge();
  for (auto& pet : {a, b, c}) scene.Pick(pet);
  scene.NextTrait(30, 0, 12);
  scene.Tap(In(kBox, "btn_hecheng"));
  scene.Frames(2);
  auto trait = dialog.newGamePetVo->GetSkill();
  ASSERT_NE(trait, nullptr);
  TestDriver& d = scene.Driver();
  int videos = 0;  // rewarded videos watched for a roll
  EventSubscription watched(AppEvent::AD_jl, [&](const BaseEventVo* vo) {
    if (vo && vo->valstr == ADType::refreshskill) ++videos;
  });

  // Free roll: 20, better than 12.
  const int64_t progress = scene.MergeProgress();
  scene.Tap(In(kBox, "tran_skill/btn_refresh"));
  scene.Seconds(0.5);
  EXPECT_EQ(SceneTool::GetAlertDialog()->txt_info->GetText(),
            "是否在属性<color=#92bde2>(10-25)</color>之间刷新？");
  scene.random.Push(80);
  scene.random.Push(20);
  scene.Tap(kOk);
  scene.Seconds(0.5);
  EXPECT_EQ(d.ReadText(In(kRefreshBox, "txt_old")), "旧:每分钟额外获得金币+12%");
  EXPECT_EQ(Raw(d, In(kRefreshBox, "txt_new")), "<color=#9ae292>新:每分钟额外获得金币+20%</color>");
  EXPECT_EQ(Raw(d, In(kRefreshBox, "txt_qu")), "<color=#92bde2>属性区间(10-25)</color>");
  EXPECT_TRUE(d.IsVisible(In(kRefreshBox, "img_green")));
  EXPECT_FALSE(d.IsVisible(In(kRefreshBox, "img_red")));
  EXPECT_EQ(Raw(d, In(kBox, "tran_skill/txt_info")), "每分钟额外获得金币+12%");
  EXPECT_EQ(trait->skillval, 12);
  EXPECT_EQ(scene.MergeProgress(), progress + 1);
  EXPECT_EQ(videos, 0);
  const int watched0 = scene.gm().gkNum;

  // Roll again (a video): 11, worse; still only a proposal.
  scene.random.Push(0);
  scene.random.Push(11);
  scene.Tap(In(kRefreshBox, "btn_refresh"));
  scene.Seconds(0.5);
  EXPECT_EQ(videos, 1);
  EXPECT_EQ(scene.gm().gkNum, watched0 + 1) << "a video roll counts as a watched video";
  EXPECT_EQ(Raw(d, In(kRefreshBox, "txt_new")), "<color=#e292a3>新:每分钟额外获得金币+11%</color>");
  EXPECT_TRUE(d.IsVisible(In(kRefreshBox, "img_red")));
  EXPECT_FALSE(d.IsVisible(In(kRefreshBox, "img_green")));
  EXPECT_EQ(trait->skillval, 12);
  EXPECT_EQ(scene.MergeProgress(), progress + 2);

  // Left without keeping: the trait stays 12.
  scene.Driver().Find("SkillRefreshDialog")->GetComponent<SkillRefreshDialog>()->hide();
  scene.Seconds(0.5);
  EXPECT_EQ(trait->skillval, 12);

  // The merge dialog's next roll is paid with a video; an equal roll, kept, saves.
  scene.Tap(In(kBox, "tran_skill/btn_refresh"));
  scene.Seconds(0.5);
  EXPECT_EQ(SceneTool::GetAlertDialog()->txt_info->GetText(),
            "是否观看视频在属性<color=#92bde2>(10-25)</color>之间刷新？");
  scene.random.Push(0);
  scene.random.Push(12);
  scene.Tap(kOk);
  scene.Seconds(0.5);
  EXPECT_EQ(videos, 2);
  EXPECT_EQ(scene.gm().gkNum, watched0 + 2);
  EXPECT_EQ(Raw(d, In(kRefreshBox, "txt_new")), "<color=#ffffff>新:每分钟额外获得金币+12%</color>");
  EXPECT_FALSE(d.IsVisible(In(kRefreshBox, "img_red")));
  EXPECT_FALSE(d.IsVisible(In(kRefreshBox, "img_green")));
  const int writes = scene.MainWrites();
  scene.Tap(In(kRefreshBox, "btn_save"));
  scene.Seconds(0.5);
  EXPECT_GT(scene.MainWrites(), writes);
  EXPECT_EQ(trait->skillval, 12);
  EXPECT_EQ(Raw(d, In(kBox, "tran_skill/txt_info")),
            "每分钟额外获得金币+12%<color=#92bde2>(10-25)</color>");

  // A better video roll kept: the trait and the merge dialog's text follow.
  scene.Tap(In(kBox, "tran_skill/btn_refresh"));
  scene.Seconds(0.5);
  scene.random.Push(80);
  scene.random.Push(24);
  scene.Tap(kOk);
  scene.Seconds(0.5);
  scene.Tap(In(kRefreshBox, "btn_save"));
  scene.Seconds(0.5);
  EXPECT_EQ(trait->skillval, 24);
  EXPECT_EQ(Raw(d, In(kBox, "tran_skill/txt_info")),
            "每分钟额外获得金币+24%<color=#92bde2>(10-25)</color>");
}
