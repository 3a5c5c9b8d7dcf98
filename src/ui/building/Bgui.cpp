/*
 * Draws the home from the worn building skins, or hides it behind a plain background. updateData
 * and updatebg switch between the two states, both through ShowHome, while wearDefaultSkins fills
 * in the missing skin records that updateData reads.
 */
#include "ui/building/Bgui.h"

#include <spdlog/spdlog.h>

#include "core/config/BuildSkinVo.h"
#include "core/state/GameBuildSkinVo.h"
#include "core/state/GameManager.h"
#include "engine/scene/SpriteRenderer.h"

void Bgui::ShowHome(bool shown) {
  homeShown_ = shown;
  for (SpriteRenderer* r : Parts())
    if (r) r->GetNode()->SetActive(shown);
}

void Bgui::updateData() {
  GameManager& gm = GameManager::Instance();
  if (auto worn = gm.getGameBuildSkinVo(1); worn && worn->buildSkinVo) {
    bg->SetSprite("img", "big/" + std::to_string(worn->buildSkinVo->img));
  }
  const auto parts = Parts();
  for (int type = 2; type <= 8; ++type) {
    // Parts() starts at type 2, so type 2 is index 0 and type 8 is index 6.
    SpriteRenderer* renderer = parts[type - 2];
    if (!renderer) continue;
    auto worn = gm.getGameBuildSkinVo(type);
    if (!worn || !worn->buildSkinVo) {
      // Cannot happen once the default skins are worn; leave the part out rather than fail.
      spdlog::warn("building skin type {} has no worn skin", type);
      renderer->ClearSprite();
      continue;
    }
    renderer->SetSprite("build", std::to_string(worn->buildSkinVo->img));
  }
  ShowHome(true);
}

void Bgui::updatebg() {
  bg->SetSprite("img", kPlainBackground);
  ShowHome(false);
}

int Bgui::wearDefaultSkins(GameManager& gameManager) {
  if (!gameManager.configManager) return 0;
  const auto defaults = gameManager.configManager->getMRBuildSkinVoAry();
  // Taken before the loop, so records added below do not shift the start. With 3 records held and
  // 8 default rows, rows 3 to 7 are tried, and those whose type already has a worn skin are
  // skipped.
  const size_t held = gameManager.gameBuildSkinVoAry.size();
  int added = 0;
  for (size_t i = held; i < defaults.size(); ++i) {
    const auto& row = defaults[i];
    if (gameManager.getGameBuildSkinVo(row->type)) continue;
    auto record = std::make_shared<GameBuildSkinVo>();
    record->buildSkinVo = row;
    record->state = GameBuildSkinVo::kInUse;
    gameManager.gameBuildSkinVoAry.push_back(record);
    ++added;
  }
  return added;
}
