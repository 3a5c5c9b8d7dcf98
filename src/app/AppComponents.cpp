/*
 * Makes the start-up views known to the component registry by name, and for LoginView also its
 * base type and the fields and methods that are looked up by text.
 */
#include "app/AppComponents.h"

#include "app/LoginView.h"
#include "app/MainView.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameRegistry.h"
#include "minigames/MinigamesRegistry.h"
#include "ui/UiRegistry.h"
#include "ui/widgets/ProgressBar.h"

void RegisterAppComponents() {
  // Set before the registrations run, so a second call returns at once and neither view is
  // registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  using R = ComponentRegistry;

  R::Register<MainView>("MainView");

  // Renaming a member here leaves its string as it was.
  R::Register<LoginView>("LoginView")
      .Base<BaseScene>()
      .Field("bg", &LoginView::bg)
      .Field("img_wx", &LoginView::img_wx)
      .Field("txt", &LoginView::txt)
      .Field("alertDialog", &LoginView::alertDialog)
      .Field("txt_alert", &LoginView::txt_alert)
      .Field("bar_res", &LoginView::bar_res)
      .Method("LoadRes", &LoginView::LoadRes)
      .Method("onOpenXieyi", &LoginView::onOpenXieyi)
      .Method("OnRetry", &LoginView::OnRetry);
}

void RegisterAllComponents() {
  RegisterEngineComponents();
  RegisterUiComponents();
  RegisterGameComponents();
  RegisterMinigamesComponents();
  RegisterAppComponents();
}
