/*
 * Builds whole screens from the game's own assets, draws them and measures the pixels, so that a
 * wrong layer order, a missing sprite or an undrawn figure fails a test. The fixture prepares a
 * scene with the home in it; a test then adds nodes, lets scene time pass and saves a picture.
 * Checks compare two pictures of the same scene, one with and one without the thing under test, so
 * the order of changing the scene, drawing it and reading the pixels matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "UiScene.h"
#include "core/state/GameBuildSkinVo.h"
#include "engine/draw/DrawPass.h"
#include "engine/render/RendererFactory.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ScreenPixels.h"
#include "ui/building/Bgui.h"
#include "ui/character/BoneAnim.h"
#include "ui/dialogs/InfoDialog.h"

namespace {

// Pictures of the frame drawn by the software renderer into build/screenshots/ to be looked at.
class Screenshot : public ::testing::Test {
 protected:
  // The configuration has to be loaded before the default skins are put on and the home is built.
  // A failed ASSERT here ends the set-up, and gtest then skips the test body, so tests can rely on
  // the renderer and `home` being there.
  void SetUp() override {
    scene = std::make_unique<UiScene>(true);
    ASSERT_NE(scene->Driver().GetApp().GetRenderer(), nullptr) << "no software renderer";
    GameManager& gm = GameManager::Instance();
    gm.configManager->setAssetsDir(PETNEST_ASSETS_DIR);
    ASSERT_TRUE(gm.configManager->initData());
    Bgui::wearDefaultSkins(gm);
    home = scene->Instantiate("prefab/scene/game/parts#Bgui", scene->Tree().Root());
    // The orthographic size is half the height of the view, so this lowers the home by half a
    // screen.
    home->SetLocalPosition({0, -scene->GetCamera().OrthographicSize(), 0});
  }

  // A label on the canvas (the main view's HUD stand-in).
  Node* Label(Node* parent, const std::string& text, Vector2 pos, int size, const char* colour) {
    Node* n = parent->CreateChild("txt", Node::Kind::Interface);
    n->SetAnchoredPosition(pos);
    n->SetSize({400, 60});
    auto* t = n->AddComponent<Text>();
    t->fontSize = size;
    ParseColor(colour, &t->color);
    t->outlineColor = Color{90, 50, 20, 255};
    t->outlineWidth = 3;
    t->SetText(text);
    return n;
  }
  Node* Picture(Node* parent, const std::string& sprite, Vector2 pos, Vector2 size) {
    Node* n = parent->CreateChild("img", Node::Kind::Interface);
    n->SetAnchoredPosition(pos);
    n->SetSize(size);
    n->AddComponent<Image>()->SetSprite(sprite);
    return n;
  }

  // Also fails the test if any sprite lookup has missed so far. These checks do not stop the test,
  // so the path comes back even when saving failed; callers load the picture and assert that it is
  // not empty.
  std::string Save(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    EXPECT_TRUE(scene->Driver().Screenshot(path)) << path;
    EXPECT_TRUE(scene->Sprites().Misses().empty());
    return path;
  }

  // Reads what the renderer holds now, without a file. The cast is unchecked and counts on the
  // scene running on an SdlRenderer.
  ScreenPixels Shown() {
    return ScreenPixels::Of(*static_cast<SdlRenderer*>(scene->Driver().GetApp().GetRenderer()));
  }
  // `name`, the first active node so called under the first active `under`.
  ::testing::AssertionResult HoldsItsSprite(const ScreenPixels& picture, const char* under,
                                            const char* name) {
    Node* node = FindActive(FindActive(scene->Tree().Root(), under), name);
    if (!node) return ::testing::AssertionFailure() << "no active " << under << "/.../" << name;
    return HoldsItsSpriteColours(picture, *node, *scene->Driver().GetApp().GetRenderer(),
                                 scene->GetCamera());
  }

  std::unique_ptr<UiScene> scene;
  Node* home = nullptr;
};

TEST_F(Screenshot, AnAlertOverADialogOverTheMainView) {
  home->GetComponent<Bgui>()->updatebg();
  // Main view stand-in: the resource bar and a row of side buttons.
  Node* hud = scene->Layer("hud");
  // First among its siblings, so the dialog layers are drawn over it.
  hud->SetAsFirstSibling();
  Picture(hud, "ui/title_bar", {0, 600}, {700, 96});
  Picture(hud, "ui/gold", {-280, 604}, {64, 64});
  Label(hud, "12.5万", {-140, 604}, 36, "#ffffff");
  Picture(hud, "ui/zuan", {60, 604}, {60, 60});
  Label(hud, "320", {170, 604}, 36, "#ffffff");
  const char* icons[] = {"ui/icon_wheel", "ui/icon_sign", "ui/icon_chengjiu", "ui/icon_zaixian"};
  // The icons run down the left side 110 apart, at y 420, 310, 200 and 90.
  for (int i = 0; i < 4; ++i) Picture(hud, icons[i], {-320, 420.f - 110.f * i}, {90, 90});

  scene->Seconds(0.1f);
  Save("main_view_under_dialogs.png");
  // The undimmed reference for the brightness checks below, so it has to be read before either
  // dialog opens.
  const ScreenPixels board = Shown();

  auto* info =
      dynamic_cast<InfoDialog*>(SceneTool::GetDialog("prefab/scene/game/dialog#InfoDialog"));
  ASSERT_NE(info, nullptr);
  auto vo = std::make_shared<ParamVo>();
  // Four pieces joined by "##"; the last one holds two lines split by "<br>".
  vo->paramStr = "房子皮肤##ui##buildicon##宠物收益+5%<br>高品质盒子概率+2%";
  info->show(vo, false);
  SceneTool::alert("钻石不足，是否观看视频获得钻石？", "观看视频", [] {});
  scene->Seconds(0.5f);
  std::string path = Save("alert_over_dialog.png");
  // Read back from the saved file, so the checks below judge the very picture a person would look
  // at.
  const ScreenPixels shot = ScreenPixels::Load(path);
  ASSERT_FALSE(shot.Empty()) << path;
  // The resource bar and the home under the dialogs are dimmed, not hidden.
  for (RectI area : {RectI{20, 20, 700, 90}, RectI{0, 1180, 750, 150}}) {
    // Together the two limits keep the dimmed area between a fifth and four fifths of its former
    // brightness: an area that measured 100 must now lie between 20 and 80.
    EXPECT_LT(shot.Brightness(area), 0.8 * board.Brightness(area)) << "not dimmed at y " << area.y;
    EXPECT_GT(shot.Brightness(area), 0.2 * board.Brightness(area)) << "blacked out at y " << area.y;
  }
  // The alert's box and its button are drawn whole, over the information dialog.
  EXPECT_TRUE(HoldsItsSprite(shot, "AlertDialog", "box"));
  EXPECT_TRUE(HoldsItsSprite(shot, "AlertDialog", "btn_gk"));  // "观看视频"
  Node* box = FindActive(FindActive(scene->Tree().Root(), "AlertDialog"), "box");
  ASSERT_NE(box, nullptr);
  const RectI boxArea =
      shot.Where(*box, *scene->Driver().GetApp().GetRenderer(), scene->GetCamera());
  // The same bottom strip that was found dimmed above serves as the measure: the alert's box must
  // be more than 40 brighter, which fails if the dimming also covers the box.
  EXPECT_GT(shot.Brightness(boxArea), shot.Brightness({0, 1180, 750, 150}) + 40);
}

TEST_F(Screenshot, TheCharacterInRoleMode) {
  home->GetComponent<Bgui>()->updateData();
  Node* roleCtn = scene->Tree().Root()->CreateChild("roleCtn", Node::Kind::World);
  Node* role = scene->Instantiate("prefab/role#RoleAnim", roleCtn);
  role->SetLocalPosition({0, -2.35f, 0});
  auto* anim = role->GetComponent<BoneAnim>();
  anim->SetSlotAttachment("role", "body_1/1006_4", "body_1/1003_1");
  anim->Play("animation", 0, true);
  scene->Seconds(0.4f);
  std::string path = Save("character_role_mode.png");
  const ScreenPixels shot = ScreenPixels::Load(path);
  ASSERT_FALSE(shot.Empty()) << path;
  // The character stands in front of the home: the area it covers differs from the same
  // area without it, in many colours (a figure, not a box).
  const ScreenPixels withRole = Shown();
  // No scene time passes between the two pictures, so the character is the only thing that
  // changes. The screenshot below has to come before the pixels are read again, because it draws
  // the frame without the character.
  role->SetActive(false);
  ASSERT_TRUE(scene->Driver().Screenshot(
      (std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots" / "character_hidden.png")
          .string()));
  const ScreenPixels without = Shown();
  const Vector2 feet =
      scene->GetCamera().WorldToScreen({role->WorldPosition().x, role->WorldPosition().y});
  // Screen y grows upwards but picture rows count downwards, hence the flip. In a picture 1334
  // high, feet at screen y 300 would be at row 1034, and the rectangle would cover rows 814 to
  // 1013, stopping just above the feet.
  const int x = static_cast<int>(feet.x), y = shot.Height() - static_cast<int>(feet.y);
  const RectI figure{x - 60, y - 220, 120, 200};
  int changed = 0;
  // Every fourth pixel both ways gives 30 by 50, or 1500 samples. More than 300 of them, a fifth,
  // must differ by over 30 summed across red, green and blue, so slight colour noise does not
  // count.
  for (int py = figure.y; py < figure.y + figure.h; py += 4)
    for (int px = figure.x; px < figure.x + figure.w; px += 4) {
      Color a = withRole.At(px, py), b = without.At(px, py);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
    }
  EXPECT_GT(changed, 300) << "the character is not drawn around (" << x << ", " << y << ")";
}

}  // namespace
