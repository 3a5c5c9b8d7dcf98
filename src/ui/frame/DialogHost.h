#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Vector.h"
#include "ui/frame/ParamVo.h"

class BaseDialog;

// Opens the game's dialogs by name: "FoodDialog" is the template
// "prefab/scene/game/dialog#FoodDialog". The host makes the dialog on first use (in the
// normal or the top layer) and keeps it, so a name opened twice is one dialog; it asks the
// dialog's own rules (BaseDialog::mayOpen), then the opener's (`prepare`), and shows it. A
// name the game has no template for prompts "敬请期待".
class DialogHost {
 public:
  struct Opening {
    bool top = false;             // the top layer (above the normal dialogs)
    bool anim = true;             // the pop-open animation
    Vector2 pos;                  // where the content box opens (centred by default)
    std::shared_ptr<ParamVo> vo;  // arguments for the dialog's initParam (kept when null)
    // The opener's part, run after the dialog's rules: close callbacks, arguments. False
    // keeps the dialog closed.
    std::function<bool(BaseDialog&)> prepare;
  };

  // Opens `name`; the dialog shown, or null when it has no template or stayed closed.
  static BaseDialog* Open(const std::string& name, const Opening& how);
  static BaseDialog* Open(const std::string& name);
  // The dialog for `name`, made on first use but not shown; null (with the prompt) when
  // the game has no such dialog.
  static BaseDialog* Take(const std::string& name, bool top = false);
};
