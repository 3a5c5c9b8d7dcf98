/*
 * Hands the component registry the names under which the travel panel, the event dialog and its
 * cell expose their fields and handlers. Each binding pairs a string with a pointer to a member,
 * so the compiler checks the member but not the string.
 */
#include "game/travel/TravelRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/travel/TrEventDialog.h"
#include "game/travel/TrEventRender.h"
#include "game/travel/TravelEventUI.h"
#include "ui/widgets/Pingpong.h"

void RegisterTravelComponents() {
  using R = ComponentRegistry;
  // Running state such as yunxing, tripsMade and suitGL stays unbound, as do initParam and
  // disableParam, which the main view calls.
  R::Register<TravelEventUI>("TravelEventUI")
      .Field("btn_quan", &TravelEventUI::btn_quan)
      .Field("btn_tl", &TravelEventUI::btn_tl)
      .Field("txt_travel", &TravelEventUI::txt_travel)
      .Field("scrollView_travel", &TravelEventUI::scrollView_travel)
      .Field("img_ts", &TravelEventUI::img_ts)
      .Field("tl_pp", &TravelEventUI::tl_pp)
      .Field("img_xiang", &TravelEventUI::img_xiang)
      .Field("btn_xiang", &TravelEventUI::btn_xiang)
      .Field("img_walker", &TravelEventUI::img_walker)
      .Method("onClickQuan", &TravelEventUI::onClickQuan)
      .Method("onClickTl", &TravelEventUI::onClickTl)
      .Method("onOpenEvent", &TravelEventUI::onOpenEvent)
      .Method("onBackHome", &TravelEventUI::onBackHome)
      .Method("onOpenBox", &TravelEventUI::onOpenBox);
  // Base names the parent class; no handler is bound for the dialog itself.
  R::Register<TrEventDialog>("TrEventDialog")
      .Base<BaseDialog>()
      .Field("scrollView_event", &TrEventDialog::scrollView_event)
      .Field("txt_empty", &TrEventDialog::txt_empty);
  R::Register<TrEventRender>("TrEventRender")
      .Base<BaseRender>()
      .Field("img_icon", &TrEventRender::img_icon)
      .Field("txt_time", &TrEventRender::txt_time)
      .Field("txt_cont", &TrEventRender::txt_cont)
      .Method("onClickEnter", &TrEventRender::onClickEnter);
}
