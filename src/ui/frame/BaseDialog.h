#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Behaviour.h"
#include "ui/frame/ParamVo.h"

class GameManager;
class SaveStore;
class ConfigManager;
class CanvasGroup;
class DragCompArea;

// Base of every pop-up window. The view has a backdrop child "Panel" whose first child is the
// content box. Whether a dialog is shown is kept in one place, isShow(); everything else
// follows from it: showing puts the dialog back in place and pops the content box open;
// hiding (once the close animation has played) parks the dialog off-screen at (10000, 10000),
// transparent (it stays active and keeps receiving bus events), and pauses it: its updates,
// tweens, delayed calls, timers, frame animations and physics stand still until it is shown
// again, unless runWhenHidden is set. isViewAllShow, isViewNameShow and topmost ask the
// dialogs themselves.
// A press that both starts and ends outside the content box hides it, unless isHitHide is
// cleared. While the content box pops open its buttons take no press, so a quick second tap
// on what opened the dialog cannot land on a button that appeared under the finger.
class BaseDialog : public Behaviour {
 public:
  static constexpr float kParkedPos = 10000;
  static constexpr float kOpenSeconds = 0.3f;
  static constexpr float kCloseSeconds = 0.1f;

  GameManager* gameManager = nullptr;
  SaveStore* localManager = nullptr;
  ConfigManager* configManager = nullptr;
  Vector2 originalPos;
  std::shared_ptr<ParamVo> paramVo;
  int index = 0;
  bool isHitHide = true;
  bool _isAnim = true;
  Node* panel = nullptr;  // the backdrop child "Panel"
  Node* animCtn = nullptr;
  CanvasGroup* canvasGroup = nullptr;
  Vector2 animPos;
  Vector2 animSize;
  bool isCallClose = true;
  bool runWhenHidden = false;
  bool isClose = false;
  std::function<void()> _OnAnimComplete;
  std::function<void()> _OnCloseComplete;

  // Opens the dialog without changing paramVo. `pos` places the content box (a plain show
  // centres it); a non-zero `size` resizes it.
  BaseDialog* show(bool isAnim = true, Vector2 pos = {}, Vector2 size = {});
  // Opens the dialog with `vo`; a named vo registers the dialog under its name.
  BaseDialog* show(std::shared_ptr<ParamVo> vo, bool isAnim = true, Vector2 pos = {},
                   Vector2 size = {});
  template <class V, class = std::enable_if_t<std::is_base_of_v<ParamVo, std::decay_t<V>>>>
  BaseDialog* show(V&& vo, bool isAnim = true, Vector2 pos = {}, Vector2 size = {}) {
    return show(std::make_shared<std::decay_t<V>>(std::forward<V>(vo)), isAnim, pos, size);
  }
  virtual void hide(bool isDestroy = false);
  // Shown now (from show until hide; a closing animation already counts as hidden).
  bool isShow() const { return shown_; }

  // The dialog's own rules before it opens from a button or an event of the game (a lock
  // with its prompt, the guide hand put away); false keeps it closed. Asked by DialogHost.
  virtual bool mayOpen() { return true; }

  // Cancels every delayed call, timer and tween of the dialog's view (its behaviours' and
  // those bound to its nodes) without their callbacks: closing on a game in progress. A close
  // animation under way is cut short and the dialog parked at once.
  void cancelRunning();

  BaseDialog* OnAnimComplete(std::function<void()> callback);
  BaseDialog* OnCloseComplete(std::function<void()> callback);
  void setParam(std::shared_ptr<ParamVo> vo) { paramVo = std::move(vo); }

  // Any dialog shown now.
  static bool isViewAllShow();
  // The dialog registered under `name` is shown now.
  static bool isViewNameShow(const std::string& name);

  // Escape closes the dialog opened last, the way its ✕ ("btn_close" or "btn_back") does,
  // or as a tap outside would; a dialog that neither closes stays (and so do those below
  // it). Any other key goes to the dialog opened last (takeKey). True when a dialog took it.
  static bool OnKey(int sdlKey);
  // Typed text (after the keyboard layout and input method) for the dialog opened last.
  static bool OnText(const std::string& text);
  // The shown dialog opened last, or null.
  static BaseDialog* topmost();
  // Closes this dialog as its ✕ or a tap outside would; false when neither can.
  bool closeByPlayer();

  // The content box test of hit-to-hide, for a screen position.
  bool IsInsideContent(Vector2 screen) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Fills the view from paramVo; called on every show.
  virtual void initParam() {}
  // Clean-up on hide; the base runs the close callbacks.
  virtual void disableParam();
  // A key other than Escape (an SDL keycode), or typed text, while this dialog is the one
  // opened last; true when the dialog used it. The base uses neither.
  virtual bool takeKey(int /*sdlKey*/) { return false; }
  virtual bool takeText(const std::string& /*text*/) { return false; }

 private:
  void OnPanelDown(Vector2 screen);
  void OnPanelUp(Vector2 screen);
  void FinishHide(bool isDestroy);
  // Puts the view where the shown state says: in place and opaque, or parked, transparent
  // and paused.
  void Place();

  DragCompArea* pressArea_ = nullptr;
  bool shown_ = false;
  bool closing_ = false;  // the close animation is playing
  bool closingDestroys_ = false;
  bool pausedByParking_ = false;  // the pause is ours to lift on the next show
  int showOrder_ = 0;             // WindowRegistry::showCount at the latest opening
};
