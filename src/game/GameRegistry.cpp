#include "game/GameRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/GameView.h"
#include "game/board/Box.h"
#include "game/board/Chongwuwo.h"
#include "game/board/Wo.h"
#include "game/pets/MaoRender.h"
#include "ui/frame/BaseRender.h"
#include "ui/frame/BaseScene.h"

void RegisterGameComponents() {
  using R = ComponentRegistry;
  R::Register<GameView>("GameView")
      .Base<BaseScene>()
      .Method("onClickBottomBtn", &GameView::onClickBottomBtn)
      .Method("onClickRoleUI", &GameView::onClickRoleUI)
      .Method("onCebianlan", &GameView::onCebianlan)
      .Method("OnOpenFlylibao", &GameView::OnOpenFlylibao)
      .Method("onOpenTurntable", &GameView::onOpenTurntable)
      .Method("onOpenFood", &GameView::onOpenFood)
      .Method("onOpenZaixian", &GameView::onOpenZaixian)
      .Method("onOpen7Day", &GameView::onOpen7Day)
      .Method("onOpenZidong", &GameView::onOpenZidong)
      .Method("onSetClick", &GameView::onSetClick)
      .Method("onOpenTili", &GameView::onOpenTili)
      .Method("onOpenLixian", &GameView::onOpenLixian)
      .Method("onOpenChengjiu", &GameView::onOpenChengjiu)
      .Method("onCancelMove", &GameView::onCancelMove)
      .Method("onBackHome", &GameView::onBackHome);
  R::Register<Chongwuwo>("Chongwuwo")
      .Method("OnWoDown", &Chongwuwo::OnWoDown)
      .Method("OnWoDrag", &Chongwuwo::OnWoDrag)
      .Method("OnWoUp", &Chongwuwo::OnWoUp)
      .Method("OnUnlock", &Chongwuwo::OnUnlock);
  R::Register<Wo>("Wo").Field("id", &Wo::id);
  R::Register<Box>("Box").Method("OnClick", &Box::OnClick);
  R::Register<MaoRender>("MaoRender").Base<BaseRender>();
}
