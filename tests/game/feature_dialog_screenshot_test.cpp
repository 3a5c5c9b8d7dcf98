// Pictures of the sign-in, offline earnings, achievements and settings dialogs over the main
// view, written to build/screenshots/ and checked for what they must show: the dialog's box and
// its parts where their nodes are, each holding its own picture's colours, and the sign-in
// days' names.

#include "GameScene.h"
#include "core/config/ChengjiuVo.h"
#include "core/state/GameChengjiuVo.h"
#include "support/DialogPictures.h"
#include "support/ScreenPixels.h"
#include "support/TakeScreenshot.h"

using namespace game_test;

TEST(FeatureDialogPictures, SignInOnDayThree) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().linquDay = 2;
  scene.Open();
  scene.View().onOpen("EverydayDialog");
  scene.Seconds(0.6);
  const ScreenPixels shot = TakeScreenshot(scene, "dialog_signin.png");
  ExpectParts(
      scene, shot, "EverydayDialog",
      {"", "item_1/gou", "item_2/gou", "item_3/img_res", "day7", "btn_qiandao", "btn_double"});
  EXPECT_FALSE(scene.Driver().IsVisible("EverydayDialog/Panel/box/item_3/gou"));
  ExpectDimmedAround(scene, shot, "EverydayDialog");
  // Each day names what it gives under its picture and amount, as the reward cells do; the
  // claimed tick covers neither.
  Renderer& renderer = *scene.Driver().GetApp().GetRenderer();
  const Camera& camera = scene.Tree().GetCamera();
  auto where = [&](const std::string& path) {
    Node* node = scene.Driver().Find(path);
    return node ? shot.Where(*node, renderer, camera) : RectI{};
  };
  const char* names[] = {"旅行券",   "皮肤碎片",   "精致宠物盒", "旅行券",
                         "皮肤碎片", "稀有宠物盒", "建筑皮肤"};
  for (int day = 1; day <= 7; ++day) {
    const std::string cell = "EverydayDialog/Panel/box/" +
                             (day == 7 ? std::string("day7") : "item_" + std::to_string(day));
    SCOPED_TRACE(cell);
    EXPECT_EQ(scene.Driver().ReadText(cell + "/txt_name"), names[day - 1]);
    const RectI name = where(cell + "/txt_name");
    EXPECT_GT(shot.ShareOf(name, {0x6a, 0x45, 0x26, 255}, 40), 0.03) << "its letters";
    EXPECT_TRUE(ScreenPixels::Apart(name, where(cell + "/txt_val")));
    if (day <= 2) {  // claimed: the tick is shown
      EXPECT_TRUE(ScreenPixels::Apart(name, where(cell + "/gou")));
    }
  }
}

TEST(FeatureDialogPictures, OfflineEarnings) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.gm().lixianGold = 144000;
  scene.gm().lixianZuan = 3;
  scene.View().onOpen("LixianDialog");
  scene.Seconds(0.6);
  const ScreenPixels shot = TakeScreenshot(scene, "dialog_offline.png");
  ExpectParts(scene, shot, "LixianDialog", {"", "icon", "btn_linqu", "btn_double"});
  EXPECT_EQ(scene.Driver().ReadText("LixianDialog/Panel/box/txt_info"),
            "离线时的收益：14.4万金币,3钻石,0旅行券");
  ExpectDimmedAround(scene, shot, "LixianDialog");
}

TEST(FeatureDialogPictures, Achievements) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  auto& list = scene.gm().gameChengjiuVoAry;
  ASSERT_GE(list.size(), 3u);
  list[0]->num = list[0]->getTotal();  // one claimable
  scene.View().onOpen("ChengjiuDialog");
  scene.Seconds(0.6);
  const ScreenPixels shot = TakeScreenshot(scene, "dialog_achievements.png");
  ExpectParts(
      scene, shot, "ChengjiuDialog",
      {"", "item_1/img_head", "item_2/img_head", "item_3/img_head", "item_1/btn", "btn_right"});
  EXPECT_FALSE(scene.Driver().IsVisible("ChengjiuDialog/Panel/box/item_2/btn"));
  ExpectDimmedAround(scene, shot, "ChengjiuDialog");
}

TEST(FeatureDialogPictures, SettingsWithSoundOff) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().yinxiao = 0;
  scene.Open();
  scene.View().onOpen("SetDialog");
  scene.Seconds(0.6);
  const ScreenPixels shot = TakeScreenshot(scene, "dialog_settings.png");
  ExpectParts(scene, shot, "SetDialog",
              {"", "yinyue/switch/imgyy2", "yinxiao/switch/imgyx1", "btn_privacy"});
  EXPECT_FALSE(scene.Driver().IsVisible("SetDialog/Panel/box/yinyue/switch/imgyy1"));
  EXPECT_FALSE(scene.Driver().IsVisible("SetDialog/Panel/box/yinxiao/switch/imgyx2"));
  ExpectDimmedAround(scene, shot, "SetDialog");
}

TEST(FeatureDialogPictures, OnlineRewardsAndStamina) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.gm().zaixianTimeCount = 6 * 60;  // the 5-minute reward is due
  scene.View().onOpen("ZaixianDialog");
  scene.Seconds(0.6);
  const ScreenPixels online = TakeScreenshot(scene, "dialog_online.png");
  ExpectParts(scene, online, "ZaixianDialog", {""});
  ExpectDimmedAround(scene, online, "ZaixianDialog");
  scene.Driver().Find("ZaixianDialog")->GetComponent<BaseDialog>()->hide();
  scene.Seconds(0.5);
  scene.View().onOpen("TiliDialog");
  scene.Seconds(0.6);
  const ScreenPixels stamina = TakeScreenshot(scene, "dialog_stamina.png");
  ExpectParts(scene, stamina, "TiliDialog", {"", "icon", "btn_video"});
  // The stamina the player has, written under the title "体力" (not "体力不足": the counter
  // opens it whatever the stamina).
  EXPECT_EQ(scene.Driver().ReadText("TiliDialog/Panel/box/title_bg/txt_title"), "体力");
  EXPECT_EQ(scene.Driver().ReadText("TiliDialog/Panel/box/txt_have"),
            "当前体力：" + std::to_string(scene.gm().tlNum));
  Node* have = scene.Driver().Find("TiliDialog/Panel/box/txt_have");
  ASSERT_NE(have, nullptr);
  const RectI line =
      stamina.Where(*have, *scene.Driver().GetApp().GetRenderer(), scene.Tree().GetCamera());
  EXPECT_GT(stamina.ShareOf(line, {0x5b, 0x46, 0x36, 255}, 40), 0.03) << "its letters";
}
