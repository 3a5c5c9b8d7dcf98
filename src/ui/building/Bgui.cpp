#include "ui/building/Bgui.h"

#include <spdlog/spdlog.h>

#include "core/state/GameBuildSkinVo.h"
#include "core/state/GameManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "ui/frame/ViewParts.h"

void Bgui::Awake() {
  auto part = [this](SpriteRenderer*& field, const char* name) {
    if (!field) field = ViewPart<SpriteRenderer>(*this, name);
  };
  part(bg, "bg");
  part(img_zhong, "img_zhong");
  part(img_fangzi, "img_fangzi");
  part(img_caodi, "img_caodi");
  part(img_ditan, "img_ditan");
  part(img_shujia, "img_shujia");
  part(img_qizi, "img_qizi");
  part(img_lb, "img_lb");
}

void Bgui::ShowHome(bool shown) {
  homeShown_ = shown;
  for (SpriteRenderer* r : Parts())
    if (r) r->GetNode()->SetActive(shown);
}

void Bgui::updateData() {
  GameManager& gm = GameManager::Instance();
  if (auto worn = gm.getGameBuildSkinVo(1); worn && worn->buildSkinVo && bg) {
    bg->SetSprite("img", "big/" + std::to_string(worn->buildSkinVo->img));
  }
  const auto parts = Parts();
  for (int type = 2; type <= 8; ++type) {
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
  if (bg) bg->SetSprite("img", kPlainBackground);
  ShowHome(false);
}

int Bgui::wearDefaultSkins(GameManager& gameManager) {
  if (!gameManager.configManager) return 0;
  const auto defaults = gameManager.configManager->getMRBuildSkinVoAry();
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
