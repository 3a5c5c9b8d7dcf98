// Pictures of what tells the player what things are, written to build/screenshots/ and checked
// for what they must show: the wheel's segments and luck tiers with their prize names, the
// online rows in
// their three looks (claimed, due, waiting), a pet's name readable on its title bar in every
// quality colour, and a purchase question with its way out.

#include <cmath>

#include "PenScene.h"
#include "core/config/PetVo.h"
#include "core/config/ZaixianVo.h"
#include "core/tools/GameTool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/ZaixianRender.h"
#include "game/events/ShowPetInfoEventVo.h"
#include "support/DialogPictures.h"
#include "support/ScreenPixels.h"
#include "support/TakeScreenshot.h"

using namespace game_test;

namespace {
RectI Where(GameScene& scene, const ScreenPixels& shot, const Node* node) {
  return shot.Where(*node, *scene.Driver().GetApp().GetRenderer(), scene.Tree().GetCamera());
}

// Share of a text's rectangle drawn in its own colour: its letters are on the picture.
double Ink(GameScene& scene, const ScreenPixels& shot, const Node* node, Color colour) {
  return shot.ShareOf(Where(scene, shot, node), colour, 40);
}

Color Hex(const std::string& text) {
  auto at = [&](size_t i) {
    return static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16));
  };
  return {at(1), at(3), at(5), 255};
}

// The WCAG contrast ratio of two colours (1 to 21).
double Contrast(Color a, Color b) {
  auto luminance = [](Color c) {
    auto channel = [](uint8_t v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour of an area.
Color Mean(const ScreenPixels& shot, const RectI& area) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Color c = shot.At(x, y);
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  if (n == 0) return {};
  return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n),
          255};
}
}  // namespace

// The wheel's segments name their prizes; each luck tier names its one-off prize over its
// icon, its luck under it, clear of the luck value; a claimable tier's glow lies behind its
// picture, not over it.
TEST(LabelPictures, TheWheelsSegmentsAndLuckTiersShowWhatTheyGive) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().turntableLuck = 35;  // the first two tiers can be claimed: they glow
  scene.Open();
  for (int i = 0; i < 4; ++i) scene.Unlock(i);
  scene.Seconds(0.2);
  scene.Tap("leftctn/tran_zhuanpan");
  scene.Seconds(0.6);
  const ScreenPixels shot = TakeScreenshot(scene, "wheel_labels.png");
  ExpectParts(scene, shot, "TurntableDialog", {"", "btn_start", "pointer"});
  for (int i = 0; i < 8; ++i) {
    const std::string prize = "TurntableDialog/Panel/box/pan/prize_" + std::to_string(i);
    Node* name = scene.Driver().Find(prize + "/txt_name");
    ASSERT_NE(name, nullptr) << prize;
    EXPECT_GT(Ink(scene, shot, name, name->GetComponent<Text>()->color), 0.04) << prize;
  }
  const char* prizes[] = {"旅行券x10", "旅行券x20", "传说宠物盒", "建筑皮肤"};
  const char* needs[] = {"15", "35", "65", "100"};
  const RectI luck =
      Where(scene, shot, scene.Driver().Find("TurntableDialog/Panel/box/luck/label"));
  for (int i = 0; i < 4; ++i) {
    const std::string tier = "TurntableDialog/Panel/box/tiers/img_luck" + std::to_string(i);
    EXPECT_EQ(scene.Driver().ReadText(tier + "/txt_prize"), prizes[i]);
    EXPECT_EQ(scene.Driver().ReadText(tier + "/txt_need"), needs[i]);
    Node* name = scene.Driver().Find(tier + "/txt_prize");
    ASSERT_NE(name, nullptr) << tier;
    EXPECT_GT(Ink(scene, shot, name, name->GetComponent<Text>()->color), 0.04) << tier;
    EXPECT_TRUE(ScreenPixels::Apart(Where(scene, shot, name), luck)) << tier;
    // A tier that can be claimed glows behind its picture, which keeps its own colours.
    EXPECT_EQ(scene.Driver().IsVisible(tier + "/ling_1"), i < 2);
    EXPECT_TRUE(HoldsItsSpriteColours(shot, *scene.Driver().Find(tier + "/pic"),
                                      *scene.Driver().GetApp().GetRenderer(),
                                      scene.Tree().GetCamera(), 0.5))
        << tier;
  }
}

// Claimed today: dimmed, with the 已领取 mark where the button was. Due: the yellow button.
// Waiting: the grey button with the time still to play.
TEST(LabelPictures, OnlineRowsClaimedDueAndWaitingLookDifferent) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.gm().zaixianTimeCount = 10 * 60;
  scene.View().onOpen("ZaixianDialog");
  scene.Seconds(0.6);
  Node* content =
      scene.Driver().Find("ZaixianDialog/Panel/box/scrollView_zaixian/viewport/content");
  ASSERT_NE(content, nullptr);
  auto row = [&](int id) -> ZaixianRender* {
    for (int i = 0; i < content->ChildCount(); ++i)
      if (auto* r = content->Child(i)->GetComponent<ZaixianRender>();
          r && content->Child(i)->ActiveSelf() && r->zaixianVo && r->zaixianVo->id == id)
        return r;
    return nullptr;
  };
  ZaixianRender* claimed = row(1);
  ZaixianRender* due = row(2);
  ZaixianRender* waiting = row(3);
  ASSERT_TRUE(claimed && due && waiting);
  scene.Driver().TapAt(scene.Driver().ScreenPositionOf(claimed->img_btn->GetNode()));
  scene.Seconds(0.2);
  const ScreenPixels shot = TakeScreenshot(scene, "online_rows.png");
  Renderer& renderer = *scene.Driver().GetApp().GetRenderer();
  const Camera& camera = scene.Tree().GetCamera();

  EXPECT_FALSE(scene.Driver().IsVisibleNode(claimed->img_btn->GetNode()));
  EXPECT_TRUE(HoldsItsSpriteColours(shot, *claimed->img_got->Find("icon"), renderer, camera, 0.3));
  EXPECT_GT(Ink(scene, shot, claimed->img_got->Find("txt"), {255, 255, 255, 255}), 0.05);
  EXPECT_LT(shot.Brightness(Where(scene, shot, claimed->GetNode())),
            shot.Brightness(Where(scene, shot, due->GetNode())) - 40)
      << "the claimed row is dimmed";
  EXPECT_TRUE(HoldsItsSpriteColours(shot, *due->img_btn->GetNode(), renderer, camera, 0.3));
  EXPECT_EQ(due->img_btn->SpriteName(), "dlg_btn_yellow");
  EXPECT_TRUE(HoldsItsSpriteColours(shot, *waiting->img_btn->GetNode(), renderer, camera, 0.2));
  EXPECT_EQ(waiting->img_btn->SpriteName(), "dlg_btn_gray");
  EXPECT_EQ(waiting->txt_btn->GetText(), "05:00");
  EXPECT_GT(Contrast(Mean(shot, Where(scene, shot, due->img_btn->GetNode())),
                     Mean(shot, Where(scene, shot, waiting->img_btn->GetNode()))),
            1.3)
      << "due and waiting buttons differ";
  for (ZaixianRender* r : {claimed, due, waiting})
    EXPECT_GT(Ink(scene, shot, r->txt_name->GetNode(), r->txt_name->color), 0.02)
        << r->zaixianVo->desc;
}

// The name is written in its quality's colour; on the pet info's title bar every quality
// colour stands out (contrast of at least 3, as for large text), the legendary orange too.
TEST(LabelPictures, APetsNameReadsOnItsTitleBarInEveryQuality) {
  const struct {
    int species;
    int quality;
  } cases[] = {{1, 1}, {15, 2}, {29, 3}, {36, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quality);
    GameScene scene(true);
    scene.Veteran();
    scene.Open();
    auto pet = scene.NewPet(c.species);
    ASSERT_EQ(pet->petVo->type, c.quality);
    EventBus::Instance().post(GameEvent::show_petinfo, std::make_shared<ShowPetInfoEventVo>(pet));
    scene.Seconds(1);
    const ScreenPixels shot =
        TakeScreenshot(scene, "petinfo_title_q" + std::to_string(c.quality) + ".png");
    Node* bar = scene.Driver().Find("PetInfoDialog/Panel/box/title_bg");
    Node* name = scene.Driver().Find("PetInfoDialog/Panel/box/title_bg/txt_name");
    ASSERT_TRUE(bar && name);
    const Color ink = Hex(GameTool::GetQuColor(c.quality));
    EXPECT_GT(Ink(scene, shot, name, ink), 0.05) << "the name is drawn in its colour";
    // The bar beside the name: its left end, clear of the letters.
    const RectI whole = Where(scene, shot, bar);
    const RectI beside{whole.x + 16, whole.y + whole.h / 3, 24, whole.h / 3};
    EXPECT_GE(Contrast(ink, Mean(shot, beside)), 3.0) << GameTool::GetQuColor(c.quality);
  }
}

// Buying a nest asks with its price and a way out: 取消 (or Escape) spends nothing. The
// pen-slot offer names its price and leaves by its ✕ without paying.
TEST(LabelPictures, APurchaseQuestionStatesThePriceAndCanBeDeclined) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.gm().gold = 1000;
  scene.TapNest(2);
  scene.Seconds(0.5);
  const ScreenPixels shot = TakeScreenshot(scene, "nest_purchase_question.png");
  ExpectParts(scene, shot, "AlertDialog", {"", "ctn/btn_ok", "ctn/btn_cancel"});
  EXPECT_EQ(scene.Driver().ReadText("AlertDialog/Panel/box/txt_info"),
            "是否消耗 100 金币解锁普通窝？");
  EXPECT_EQ(scene.Driver().ReadText("AlertDialog/Panel/box/ctn/btn_cancel/txt"), "取消");
  scene.Tap("AlertDialog/Panel/box/ctn/btn_cancel");
  scene.Seconds(0.5);
  EXPECT_FALSE(scene.Driver().IsVisible("AlertDialog/Panel/box"));
  EXPECT_EQ(scene.gm().gold, 1000);
  EXPECT_FALSE(scene.Nest(2).IsUnlocked());

  scene.gm().zuan = 80;
  scene.Tap("bottomCtn/btn_2");
  Settle(scene);
  Node* cell = ListCell(scene, "PetLanDialog/Panel/box/scrollView_cw", 4);
  ASSERT_NE(cell, nullptr);
  TapNode(scene, cell->Find("tran_lock"));
  Settle(scene);
  EXPECT_EQ(scene.Driver().ReadText("ZuanGuangDialog/Panel/box/btn_zuan/txt"), "50");
  EXPECT_NE(scene.Driver().ReadText("ZuanGuangDialog/Panel/box/txt_info").find("50钻石"),
            std::string::npos);
  scene.Tap("ZuanGuangDialog/Panel/box/btn_close");
  Settle(scene);
  EXPECT_FALSE(scene.Driver().IsVisible("ZuanGuangDialog/Panel/box"));
  EXPECT_EQ(scene.gm().zuan, 80);
  EXPECT_EQ(scene.gm().petLanAry[0], 0);
}

// Feeding another kind over a running one asks with what it costs and a way out.
TEST(LabelPictures, ReplacingARunningFoodStatesItsCost) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().petFoodNumAry = {1, 2, 0};
  scene.Open();
  scene.View().onOpen("FoodDialog");
  scene.Seconds(0.5);
  scene.Tap("FoodDialog/Panel/box/item_0/btn_gk");
  scene.Seconds(0.3);
  scene.Tap("FoodDialog/Panel/box/item_1/btn_gk");
  scene.Seconds(0.5);
  const ScreenPixels shot = TakeScreenshot(scene, "food_replace_question.png");
  ExpectParts(scene, shot, "AlertDialog", {"", "ctn/btn_ok", "ctn/btn_cancel"});
  EXPECT_NE(scene.Driver().ReadText("AlertDialog/Panel/box/txt_info").find("消耗1份宠物粮食"),
            std::string::npos);
  scene.Tap("AlertDialog/Panel/box/ctn/btn_cancel");
  scene.Seconds(0.3);
  EXPECT_EQ(scene.gm().petFoodNumAry[1], 2);
}
