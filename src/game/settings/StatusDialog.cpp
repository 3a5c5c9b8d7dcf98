/*
 * Creates the overlay from its template, hands taps to the stored action and counts frames while
 * debugging.
 */
#include "game/settings/StatusDialog.h"

#include <string>

#include "core/state/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Text.h"

void StatusDialog::Awake() {
  originalPos = GetNode()->AnchoredPosition();
  txt_fps->SetText("");
}

// Null when the template is absent or its node carries no StatusDialog, so callers must check the
// result.
StatusDialog* StatusDialog::Attach(Node& canvas, std::function<void()> onClick) {
  TemplateLibrary& templates = TemplateLibrary::Instance();
  if (!templates.Has(kTemplate)) return nullptr;
  Node* node = templates.Instantiate(kTemplate, &canvas);
  auto* status = node ? node->GetComponent<StatusDialog>() : nullptr;
  if (status) status->setOnClickFunc(std::move(onClick));
  return status;
}

void StatusDialog::onClickFunc() {
  if (action) action();
}

void StatusDialog::show(float x, float y) {
  GetNode()->SetAnchoredPosition({x, y});
  GetNode()->SetActive(true);
}

// Four frames of 0.25 seconds reach 1 and show "fps:4". Both counters then restart from zero, so
// time beyond the second is not carried over.
void StatusDialog::Update(float dt) {
  if (!GameManager::isDebug) return;
  ++fps;
  fpsTime += dt;
  if (fpsTime >= 1) {
    txt_fps->SetText("fps:" + std::to_string(fps));
    fps = 0;
    fpsTime = 0;
  }
}
