/*
 * Binds the car and warehouse classes to the names that view templates use. Each Field ties a node
 * path to a member pointer, and each Method ties a handler name to a member function. The strings
 * stand apart from the C++ names, so renaming a node or handler in a template means changing it
 * here as well.
 */
#include "game/car/CarRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/car/CangDialog.h"
#include "game/car/CarDialog.h"
#include "game/car/CarRender.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"

void RegisterCarComponents() {
  using R = ComponentRegistry;
  R::Register<CarDialog>("CarDialog")
      .Base<BaseDialog>()
      .Field("scrollView_car", &CarDialog::scrollView_car)
      .Field("txt_empty", &CarDialog::txt_empty)
      .Method("OnClickCang", &CarDialog::OnClickCang);
  R::Register<CarRender>("CarRender")
      .Base<BaseRender>()
      .Field("img_box", &CarRender::img_box)
      .Field("txt_time", &CarRender::txt_time)
      .Field("btn_song", &CarRender::btn_song)
      .Field("btn_song/txt_arrived", &CarRender::txt_arrived)
      .Field("btn_song/txt_travel", &CarRender::txt_travel)
      .Field("tran_car", &CarRender::tran_car)
      .Method("OnPeisong", &CarRender::OnPeisong);
  R::Register<CangDialog>("CangDialog")
      .Base<BaseDialog>()
      .Field("scrollView_cang", &CangDialog::scrollView_cang);
  R::Register<CangRender>("CangRender").Base<BaseRender>().Field("img_box", &CangRender::img_box);
  // InitCarDialog is declared in CangDialog.h, so that include serves this entry too.
  R::Register<InitCarDialog>("InitCarDialog")
      .Base<BaseDialog>()
      .Method("OnOk", &InitCarDialog::OnOk);
}
