#include "minigames/MinigamesRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "minigames/MiniGameDialog.h"
#include "minigames/MiniGameEntry.h"
#include "minigames/fishing/DiaoyuDialog.h"
#include "minigames/fishing/FishRender.h"
#include "minigames/tapping/GunDialog.h"
#include "minigames/whack/DadishuDialog.h"
#include "minigames/whack/DadishuRender.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"

void RegisterMinigamesComponents() {
  ComponentRegistry::Register<MiniGameDialog>("MiniGameDialog").Base<BaseDialog>();
  ComponentRegistry::Register<MiniGameEntry>("MiniGameEntry");
  ComponentRegistry::Register<DiaoyuDialog>("DiaoyuDialog")
      .Base<MiniGameDialog>()
      .Method("onClickStart", &DiaoyuDialog::onClickStart)
      .Method("onDiaoyu", &DiaoyuDialog::onDiaoyu);
  ComponentRegistry::Register<FishRender>("FishRender")
      .Base<BaseRender>()
      .Method("onShowInfo", &FishRender::onShowInfo);
  ComponentRegistry::Register<GunDialog>("GunDialog")
      .Base<MiniGameDialog>()
      .Method("onClickStart", &GunDialog::onClickStart)
      .Method("onClickQiu", &GunDialog::onClickQiu);
  ComponentRegistry::Register<DadishuDialog>("DadishuDialog")
      .Base<MiniGameDialog>()
      .Method("onClickStart", &DadishuDialog::onClickStart);
  ComponentRegistry::Register<DadishuRender>("DadishuRender")
      .Base<BaseRender>()
      .Method("onClickDishu", &DadishuRender::onClickDishu);
}
