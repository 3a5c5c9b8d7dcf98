#pragma once

#include <string>

#include "core/events/EventBus.h"
#include "engine/scene/Behaviour.h"

class BaseDialog;

// Opens the mini-games when "open_smallgame" is posted (by a travel encounter or the
// mini-game chooser): 1 the tapping challenge, 2 whack-a-mole, 3 fishing; other values do
// nothing. The tapping challenge and fishing show their rules picture once per player, after
// the game's opening animation. A game already open is left as it is (brought to the front).
// The app puts one on a node that lives for the whole run; the
// main view only posts the event.
class MiniGameEntry : public Behaviour {
 public:
  static constexpr const char* kGunPath = "prefab/scene/game/dialog#GunDialog";
  static constexpr const char* kDadishuPath = "prefab/scene/game/dialog#DadishuDialog";
  static constexpr const char* kDiaoyuPath = "prefab/scene/game/dialog#DiaoyuDialog";
  static constexpr const char* kPicPath = "prefab/scene/game/dialog#PicDialog";

  // Opens the game of `type`; the dialog, or null for another value.
  static BaseDialog* Open(int type);

 protected:
  void Awake() override;

 private:
  EventSubscription subscription_;
};
