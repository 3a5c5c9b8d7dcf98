#pragma once

#include "core/state/GameCollections.h"
#include "ui/frame/BaseDialog.h"

class ListView;

// The list of travel events on offer (puzzle levels and mini-games), one TrEventRender cell
// each, opened on "open_event".
class TrEventDialog : public BaseDialog {
 public:
  static constexpr float kRefreshDelay = 0.1f;

  ListView* scrollView_event = nullptr;
  Node* txt_empty = nullptr;  // shown while no event is on offer
  GameGkVoList gameGkVoAry;

 protected:
  void Start() override;
  void initParam() override;
};
