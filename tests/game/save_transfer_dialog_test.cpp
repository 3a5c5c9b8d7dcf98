// Carrying the save through the settings: export to the save folder, import with a preview and
// a confirmation, and a damaged line refused — as a player meets them through the test driver.

#include <filesystem>

#include "GameScene.h"
#include "game/settings/SaveTransferDialog.h"
#include "support/ScreenPixels.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/frame/SceneTool.h"

using namespace game_test;

namespace {
constexpr const char* kInfo = "SaveTransferDialog/Panel/box/txt_info";
constexpr const char* kOk = "SaveTransferDialog/Panel/box/btn_ok";

// Waits half a second after opening so that the dialog's buttons are up before a caller taps them.
void OpenSettings(GameScene& scene) {
  scene.View().onOpen("SetDialog");
  scene.Seconds(0.5);
}

// A played game exported from the settings: the line in the save folder.
std::string ExportFrom(GameScene& scene) {
  OpenSettings(scene);
  scene.Tap("SetDialog/Panel/box/btn_export");
  scene.Seconds(0.5);
  // This has to be a non-fatal check: an ASSERT returns without a value, which a function
  // returning a string can't do. A failure here is reported and the export goes on.
  EXPECT_NE(scene.Driver().ReadText(kInfo).find("已保存到"), std::string::npos)
      << scene.Driver().ReadText(kInfo);
  EXPECT_FALSE(scene.Driver().IsVisible(kOk));
  // The map's at() throws if the export left no file under this name, so a missing export ends the
  // test here.
  return scene.SaveFiles().at(SaveTransferDialog::kFileName);
}
}  // namespace

TEST(SaveTransferDialog, AnExportImportedElsewhereShowsItsPreviewAndReplacesTheSaveOnConfirm) {
  std::string line;
  {
    GameScene scene;
    scene.Veteran();
    scene.Open();
    // These two pets in two nests, with the gold and diamonds below, are the four numbers the
    // preview must show later: 4321, 12, 2 and 2.
    scene.PlacePet(0, 1);
    scene.PlacePet(1, 2);
    scene.gm().gold = 4321;
    scene.gm().zuan = 12;
    scene.gm().localManager->saveBaseData();
    line = ExportFrom(scene);
  }
  // Another device: its own small save, the line put into its save folder.
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.gm().gold = 5;
  scene.Store().saveBaseData();
  // Puts the small save on disk now, so that the copy read next is what the import has to replace
  // and keep.
  scene.Store().flushNow();
  const std::string before = scene.SaveFiles().at("gamejm.json");
  std::string error;
  // Uses the same file name as the export, since that is where the import button looks for a line.
  ASSERT_TRUE(scene.Store().files().write(SaveTransferDialog::kFileName, line, false, &error));
  OpenSettings(scene);
  scene.Tap("SetDialog/Panel/box/btn_import");
  scene.Seconds(0.5);
  const std::string info = scene.Driver().ReadText(kInfo);
  EXPECT_NE(info.find("金币 4321，钻石 12，小窝 2，宠物 2"), std::string::npos) << info;
  ASSERT_TRUE(scene.Driver().IsVisible(kOk));
  EXPECT_EQ(scene.SaveFiles().at("gamejm.json"), before) << "nothing changes before the confirm";

  scene.Tap(kOk);
  scene.Seconds(0.5);
  AlertDialog* alert = SceneTool::GetAlertDialog();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->txt_info->GetText(), "存档已导入，重新打开游戏后生效。");
  const auto files = scene.SaveFiles();
  EXPECT_NE(files.at("gamejm.json"), before);
  // The backup's name has a suffix after "import-", so it is found by its prefix: rfind with
  // position 0 matches only at the start of the name. It must hold the old save byte for byte.
  bool kept = false;
  for (const auto& [name, text] : files)
    if (name.rfind("gamejm.json.import-", 0) == 0) kept = text == before;
  EXPECT_TRUE(kept);
  // The old live state is never written over the imported save.
  scene.gm().gold = 1;
  scene.Store().saveBaseData();
  scene.Store().saveData();
  scene.Seconds(1);
  EXPECT_TRUE(scene.Store().flushNow());
  // Compared with the files read after the confirm, not with the old save: both saves and the
  // flush above must leave the imported text as it was.
  EXPECT_EQ(scene.SaveFiles().at("gamejm.json"), files.at("gamejm.json"));
}

TEST(SaveTransferDialog, ADamagedOrMissingLineIsRefusedAndNothingChanges) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  const std::string line = ExportFrom(scene);
  scene.Tap("SaveTransferDialog/Panel/box/btn_close");
  scene.Seconds(0.5);
  std::string damaged = line;
  // Flips the lowest bit of one byte a third of the way in, so the length stays the same and only
  // the content is wrong; in a line of 300 bytes that is index 100.
  damaged[damaged.size() / 3] ^= 1;
  for (const std::string& text : {damaged, std::string("hello")}) {
    std::string error;
    ASSERT_TRUE(scene.Store().files().write(SaveTransferDialog::kFileName, text, false, &error));
    // Taken after the bad line is written, so the later comparison of the whole map also catches
    // an extra backup file, not just a changed save.
    const auto before = scene.SaveFiles();
    scene.Tap("SetDialog/Panel/box/btn_import");
    scene.Seconds(0.5);
    const std::string info = scene.Driver().ReadText(kInfo);
    EXPECT_EQ(info.rfind("无法导入：", 0), 0u) << info;
    EXPECT_NE(info.find("存档未改动"), std::string::npos) << info;
    EXPECT_FALSE(scene.Driver().IsVisible(kOk));
    EXPECT_EQ(scene.SaveFiles(), before);
    // The settings stay open underneath, so the next round can tap import again without reopening
    // them.
    scene.Tap("SaveTransferDialog/Panel/box/btn_close");
    scene.Seconds(0.5);
  }
}

// The preview as drawn: the settings' two buttons and the import's box with its confirm and
// close buttons show their own pictures.
TEST(SaveTransferDialog, TheButtonsAndThePreviewAreDrawn) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  const std::string line = ExportFrom(scene);
  scene.Tap("SaveTransferDialog/Panel/box/btn_close");
  scene.Seconds(0.5);
  const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  Renderer& renderer = *scene.Driver().GetApp().GetRenderer();
  // An ASSERT inside this lambda leaves only the lambda; the test carries on with its next step.
  auto drawn = [&](const std::string& file, const std::vector<std::string>& parts) {
    const std::string path = (dir / file).string();
    ASSERT_TRUE(scene.Driver().Screenshot(path));
    const ScreenPixels shot = ScreenPixels::Load(path);
    ASSERT_FALSE(shot.Empty());
    for (const std::string& part : parts) {
      Node* node = scene.Driver().Find(part);
      ASSERT_NE(node, nullptr) << part;
      EXPECT_TRUE(HoldsItsSpriteColours(shot, *node, renderer, scene.Tree().GetCamera(), 0.3))
          << part;
    }
  };
  drawn("dialog_settings_transfer.png",
        {"SetDialog/Panel/box/btn_export", "SetDialog/Panel/box/btn_import"});
  scene.Tap("SetDialog/Panel/box/btn_import");
  scene.Seconds(0.6);
  drawn("dialog_save_import.png",
        {"SaveTransferDialog/Panel/box", kOk, "SaveTransferDialog/Panel/box/btn_close"});
  EXPECT_NE(scene.Driver().ReadText(kInfo).find("金币 0"), std::string::npos);
}
