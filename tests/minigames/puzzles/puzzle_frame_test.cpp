// The puzzle dialog around the levels: the reward and its one payment, the solved record, the
// hint, and what it does with a level it cannot show.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "PuzzleScene.h"
#include "core/config/GkVo.h"
#include "core/state/GameManager.h"
#include "engine/templates/TemplateLibrary.h"
#include "services/ads/ADTool.h"
#include "ui/dialogs/AlertDialog.h"

namespace {

class PuzzleFrame : public ::testing::Test {
 protected:
  void TearDown() override {
    GameManager::isDebug = false;
    ADTool::Reset();
  }

  // Types the answer of level 1006 and submits it.
  void Solve1006() { puzzle.PlayAll({"tap:keys/k3", "tap:keys/k6", "tap:btn_ok"}); }

  // The real tables with extra level rows (ids without a template of their own).
  void AddLevelRows(std::initializer_list<int> ids) {
    GameManager& gm = GameManager::Instance();
    gm.configManager->setTextLoader([ids](const std::string& key) -> std::optional<std::string> {
      std::ifstream in(std::string(PETNEST_ASSETS_DIR) + "/" + key + ".json");
      if (!in) return std::nullopt;
      std::stringstream text;
      text << in.rdbuf();
      if (key != "config/gk") return text.str();
      nlohmann::json rows = nlohmann::json::parse(text.str());
      for (int id : ids)
        rows.push_back({{"id", id}, {"title", "试题"}, {"cont", "提示"}, {"gcont", "答对了"}});
      return rows.dump();
    });
    std::string error;
    ASSERT_TRUE(gm.configManager->initData(&error)) << error;
  }

  PuzzleScene puzzle;
};

TEST_F(PuzzleFrame, TheRewardIsFifteenDiamondsSkinFragmentsAndAPetBoxPaidOnClaim) {
  GameManager& gm = puzzle.gm();
  ASSERT_NE(puzzle.OpenLevel(1006), nullptr);
  Solve1006();
  puzzle.scene.Seconds(0.6f);
  TurntableItemDialog* popup = puzzle.RewardPopup();
  ASSERT_NE(popup, nullptr);
  const auto& list = popup->paramVo->childParamVos;
  ASSERT_GE(list.size(), 3u);
  ASSERT_LE(list.size(), 4u);
  EXPECT_EQ(list.front().type, "zuan");
  EXPECT_EQ(list.front().paramLong, 15);
  int64_t fragments = 0;
  for (size_t i = 1; i + 1 < list.size(); ++i) {
    EXPECT_EQ(list[i].type, "buildskin");
    fragments += list[i].paramLong;
  }
  EXPECT_GE(fragments, 6);
  EXPECT_LE(fragments, 12);
  EXPECT_EQ(list.back().type, "petbox");
  EXPECT_EQ(list.back().paramLong, 1);
  // Recorded as solved with the popup, and the reward saved as owed in that same write (a kill
  // before the claim pays it on the next start); paid when claimed.
  EXPECT_EQ(puzzle.Entry(1006)->state, GameGkVo::kFinished);
  EXPECT_TRUE(puzzle.store->RefreshedBeforeLastSave("saveGKData"));
  EXPECT_TRUE(puzzle.store->RefreshedBeforeLastSave("saveBaseData"));
  ASSERT_EQ(gm.jiangliOwed.size(), 1u);
  EXPECT_EQ(gm.jiangliOwed[0].rfind("zuan,0,15;", 0), 0u) << gm.jiangliOwed[0];
  EXPECT_EQ(gm.zuan, 0);
  ASSERT_TRUE(puzzle.ClaimReward());
  EXPECT_EQ(gm.zuan, 15);
  EXPECT_TRUE(gm.jiangliOwed.empty());
  EXPECT_TRUE(puzzle.store->RefreshedBeforeLastSave("saveBaseData"));
  EXPECT_EQ(puzzle.Dialog(), nullptr);
}

// A level reports its success to the dialog that loaded it, with its own id; a report naming
// another level (one no longer on show) pays nothing.
TEST_F(PuzzleFrame, ALevelsSuccessReachesItsOwnDialogWithItsId) {
  GameManager& gm = puzzle.gm();
  ASSERT_NE(puzzle.OpenLevel(1006), nullptr);
  auto* level = puzzle.Level()->GetComponent<GkLevel>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->levelId, 1006);
  std::vector<int> heard;
  ConnectionScope scope;
  level->solved.AddListener(scope, [&](int id) { heard.push_back(id); });

  level->solved.Invoke(1014);
  puzzle.scene.Seconds(0.6f);
  EXPECT_EQ(puzzle.RewardPopup(), nullptr);
  EXPECT_EQ(puzzle.Entry(1006)->state, GameGkVo::kOffered);

  Solve1006();
  EXPECT_EQ(heard, (std::vector<int>{1014, 1006}));
  puzzle.scene.Seconds(0.6f);
  EXPECT_EQ(puzzle.Entry(1006)->state, GameGkVo::kFinished);
  ASSERT_TRUE(puzzle.ClaimReward());
  EXPECT_EQ(gm.zuan, 15);
}

TEST_F(PuzzleFrame, RepeatedSuccessNoticesPayOnce) {
  GameManager& gm = puzzle.gm();
  ASSERT_NE(puzzle.OpenLevel(1006), nullptr);
  Solve1006();
  puzzle.Play("tap:btn_ok");  // right again before the reward comes
  puzzle.Play("tap:btn_ok");
  EXPECT_EQ(puzzle.notices, 3);
  puzzle.scene.Seconds(0.6f);
  ASSERT_TRUE(puzzle.ClaimReward());
  EXPECT_EQ(gm.zuan, 15);
  EXPECT_EQ(puzzle.AchievementProgress(), 1);
  EXPECT_EQ(puzzle.RewardPopup(), nullptr) << "a second reward list is waiting";

  // Both jars of 1056 poured: two notices, one reward.
  ASSERT_NE(puzzle.OpenLevel(1056), nullptr);
  puzzle.PlayAll({"tap*2:scene/btn_pzi1", "tap*2:scene/btn_pzi2"});
  puzzle.scene.Seconds(0.6f);
  ASSERT_TRUE(puzzle.ClaimReward());
  EXPECT_EQ(gm.zuan, 30);
  EXPECT_EQ(puzzle.AchievementProgress(), 2);
  EXPECT_EQ(puzzle.RewardPopup(), nullptr);
}

// A solved level opened again by its event can be played, but pays and counts nothing more.
TEST_F(PuzzleFrame, ALevelSolvedBeforePaysNothingMore) {
  GameManager& gm = puzzle.gm();
  ASSERT_NE(puzzle.OpenLevel(1006), nullptr);
  Solve1006();
  puzzle.scene.Seconds(0.6f);
  ASSERT_TRUE(puzzle.ClaimReward());
  ASSERT_EQ(gm.zuan, 15);
  ASSERT_NE(puzzle.OpenLevel(1006, false), nullptr);
  Solve1006();
  puzzle.scene.Seconds(0.6f);
  EXPECT_EQ(puzzle.RewardPopup(), nullptr);
  EXPECT_EQ(gm.zuan, 15);
  EXPECT_EQ(puzzle.AchievementProgress(), 1);
  EXPECT_EQ(puzzle.Entry(1006)->state, GameGkVo::kFinished);
}

TEST_F(PuzzleFrame, ClosingAndOpeningAnotherLevelWithinTheDelayRecordsTheSolvedOne) {
  GameManager& gm = puzzle.gm();
  ASSERT_NE(puzzle.OpenLevel(1006), nullptr);
  Solve1006();
  // Closed at once and the next level opened before the reward step was due.
  puzzle.scene.Tap(puzzle.Dialog()->btn_close->GetNode());
  ASSERT_NE(puzzle.OpenLevel(1014), nullptr);
  puzzle.scene.Seconds(1.0f);
  EXPECT_EQ(puzzle.Entry(1006)->state, GameGkVo::kFinished);
  EXPECT_EQ(puzzle.Entry(1014)->state, GameGkVo::kOffered);
  ASSERT_TRUE(puzzle.ClaimReward());
  EXPECT_EQ(gm.zuan, 15);
  // The claim closes nothing but its own opening: level 1014 is still there to play.
  ASSERT_NE(puzzle.Dialog(), nullptr);
  EXPECT_EQ(puzzle.Dialog()->gkVo->id, 1014);

  // Shown again on another level without a close: the waiting step is settled for 1014.
  puzzle.PlayAll({"tap:keys/k1", "tap:btn_ok"});
  EventBus::Instance().post(GameEvent::open_naodong, std::make_shared<BaseEventVo>(1016));
  puzzle.scene.Seconds(1.0f);
  EXPECT_EQ(puzzle.Entry(1014)->state, GameGkVo::kFinished);
  EXPECT_EQ(puzzle.Entry(1016), nullptr);
  ASSERT_TRUE(puzzle.ClaimReward());
  EXPECT_EQ(gm.zuan, 30);
  ASSERT_NE(puzzle.Dialog(), nullptr);
  EXPECT_EQ(puzzle.Dialog()->gkVo->id, 1016);
}

TEST_F(PuzzleFrame, ALevelWithNoRowOrNoTemplatePromptsAndLeavesTheEntryAlone) {
  AddLevelRows({1999, 1998});
  GameManager& gm = puzzle.gm();
  gm.addGameGKVo(gm.configManager->GetGkVo(1999), GameGkVo::kOffered);
  const int64_t expiry = puzzle.Entry(1999)->time;
  puzzle.clock.Advance(10);

  for (int id : {9999, 1999}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(puzzle.OpenLevel(id, false), nullptr);
    EXPECT_TRUE(puzzle.PromptShown(NaodongDialog::kMissingPrompt));
    EXPECT_FALSE(BaseDialog::isViewAllShow());
    puzzle.scene.Seconds(2.0f);
  }
  ASSERT_NE(puzzle.Entry(1999), nullptr);
  EXPECT_EQ(puzzle.Entry(1999)->state, GameGkVo::kOffered);
  EXPECT_EQ(puzzle.Entry(1999)->time, expiry);
  EXPECT_EQ(puzzle.Entry(9999), nullptr);

  // A template that does not fit its class (three cells for a four-character answer) is
  // refused the same way, when it loads.
  nlohmann::json level = nlohmann::json::parse(R"({
    "name": "GK1998", "size": [680, 900], "components": [{"type": "GK1064",
      "btnAry": [], "txtdaAry": ["c1", "c2", "c3"]}],
    "children": [{"name": "c1", "components": [{"type": "Text"}]},
                 {"name": "c2", "components": [{"type": "Text"}]},
                 {"name": "c3", "components": [{"type": "Text"}]},
                 {"name": "img_cuo", "components": [{"type": "Image", "sprite": "gk/cha"}]},
                 {"name": "btn_ok", "components": [{"type": "Image", "sprite": "ui/white"}, {"type": "Button"}]},
                 {"name": "btn_cancel", "components": [{"type": "Image", "sprite": "ui/white"}, {"type": "Button"}]}]
  })");
  TemplateLibrary::Instance().Add(NaodongDialog::LevelKey(1998), level);
  puzzle.OpenLevel(1998, false);
  puzzle.scene.Frames(2);
  EXPECT_EQ(puzzle.Dialog(), nullptr);
  EXPECT_TRUE(puzzle.PromptShown(NaodongDialog::kMissingPrompt));
  EXPECT_EQ(gm.zuan, 0);

  // As the game reads templates (problems logged, not thrown), a level whose template lacks a
  // part its code uses at every step (no btn_ok) is refused at loading too, and never starts
  // with the part missing.
  puzzle.scene.Seconds(2.0f);
  level["children"].erase(4);
  ASSERT_EQ(level.dump().find("btn_ok"), std::string::npos);
  TemplateLibrary::Instance().Add(NaodongDialog::LevelKey(1998), level);
  TemplateLibrary::Instance().SetStrict(false);
  puzzle.OpenLevel(1998, false);
  puzzle.scene.Frames(2);
  TemplateLibrary::Instance().SetStrict(true);
  EXPECT_EQ(puzzle.Dialog(), nullptr);
  EXPECT_TRUE(puzzle.PromptShown(NaodongDialog::kMissingPrompt));
}

TEST_F(PuzzleFrame, AnExpiredOfferIsRefused) {
  GameManager& gm = puzzle.gm();
  gm.addGameGKVo(gm.configManager->GetGkVo(1006), GameGkVo::kOffered);
  puzzle.clock.Advance(GameManager::kLevelOfferSeconds + 1);
  EXPECT_EQ(puzzle.OpenLevel(1006, false), nullptr);
  EXPECT_TRUE(puzzle.PromptShown(NaodongDialog::kExpiredPrompt));
}

TEST_F(PuzzleFrame, TheHintShowsTheLevelsTipForAVideoWithoutSolvingIt) {
  GameManager& gm = puzzle.gm();
  ASSERT_NE(puzzle.OpenLevel(1006), nullptr);
  // No video ready: the player is told, nothing is given.
  puzzle.scene.Tap(puzzle.Dialog()->btn_tishi->GetNode());
  EXPECT_TRUE(puzzle.PromptShown(ADTool::kLoadingPrompt));
  EXPECT_EQ(gm.gkNum, 0);

  GameManager::isDebug = true;  // videos are skipped: the hint is paid at once
  puzzle.scene.Tap(puzzle.Dialog()->btn_tishi->GetNode());
  puzzle.scene.Seconds(0.4f);
  EXPECT_EQ(gm.gkNum, 1);
  EXPECT_TRUE(puzzle.store->RefreshedBeforeLastSave("saveBaseData"));
  AlertDialog* alert = SceneTool::GetAlertDialog();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->isShow());
  EXPECT_EQ(alert->txt_info->GetText(), gm.configManager->GetGkVo(1006)->cont);
  EXPECT_EQ(puzzle.notices, 0);
  EXPECT_EQ(puzzle.Entry(1006)->state, GameGkVo::kOffered);

  // A hint reward for another placement, or after the dialog closed, gives nothing.
  EventBus::Instance().post(AppEvent::AD_jl, std::make_shared<BaseEventVo>("turntable"));
  EXPECT_EQ(gm.gkNum, 1);
}

}  // namespace
