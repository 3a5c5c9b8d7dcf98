/*
 * Runs the life of a pop-up window around one flag, shown_: show sets it, hide clears it, and
 * Place moves, fades and pauses the view to match. show places the view, lets initParam fill it
 * and then pops the box open; hide runs the close callbacks first and parks or destroys the view
 * once any close animation ends. Awake enters the dialog in the WindowRegistry and OnDestroy
 * removes it; the static queries and key routing search that registry.
 */
#include "ui/frame/BaseDialog.h"

#include "core/state/GameManager.h"
#include "engine/scene/SceneTree.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/frame/WindowRegistry.h"
#include "ui/relays/DragCompArea.h"

void BaseDialog::Awake() {
  Node* root = GetNode();
  // Read before the dialog is ever parked; Place returns the root to this position on each show.
  originalPos = root->AnchoredPosition();
  animCtn = panel->Child(0);
  if (animCtn) animSize = animCtn->Size();

  GameManager& gm = GameManager::Instance();
  gameManager = &gm;
  localManager = gm.localManager.get();
  configManager = gm.configManager.get();

  WindowRegistry& windows = WindowRegistry::Get();
  index = ++windows.dialogIndex;
  windows.dialogAry[index] = Ref();

  canvasGroup = panel->GetComponent<CanvasGroup>();
  if (!canvasGroup) canvasGroup = panel->AddComponent<CanvasGroup>();
  pressArea_ = panel->GetComponent<DragCompArea>();
  if (!pressArea_) pressArea_ = panel->AddComponent<DragCompArea>();
  pressArea_->mouseDownEvent.AddListener(
      this, [this](Node*, const PointerInfo& e) { OnPanelDown(e.position); });
  pressArea_->mouseUpEvent.AddListener(
      this, [this](Node*, const PointerInfo& e) { OnPanelUp(e.position); });
}

void BaseDialog::OnDestroy() {
  WindowRegistry* windows = WindowRegistry::Find();
  if (windows) windows->dialogAry.erase(index);
}

BaseDialog* BaseDialog::show(std::shared_ptr<ParamVo> vo, bool isAnim, Vector2 pos, Vector2 size) {
  paramVo = std::move(vo);
  return show(isAnim, pos, size);
}

BaseDialog* BaseDialog::show(bool isAnim, Vector2 pos, Vector2 size) {
  shown_ = true;
  _isAnim = isAnim;
  Node* root = GetNode();
  closing_ = false;
  // A dialog first activated here runs its creation step now, before the placement below.
  if (!root->ActiveSelf()) root->SetActive(true);

  // An offset shorter than 0.00001 (its square below 1e-10) counts as the centre.
  animPos = pos.SqrMagnitude() < 1e-10f ? Vector2{} : pos;
  // A size given once stays in force for later openings that pass none.
  if (size.x != 0 || size.y != 0) animSize = size;
  // Comes before initParam because a subclass may read world positions there, which would be
  // off-screen while the root is parked.
  Place();
  showOrder_ = ++WindowRegistry::Get().showCount;
  initParam();

  if (!animCtn) return this;
  // A close animation still running must not park the dialog that is opening again.
  Tweens::Kill(animCtn);
  animCtn->SetAnchoredPosition(animPos);
  animCtn->SetSize(animSize);
  if (_isAnim) {
    animCtn->SetLocalScale(Vector3{0, 0, 1});
    if (canvasGroup) canvasGroup->interactable = false;
    Tweens::Scale(animCtn, Vector3{1, 1, 1}, kOpenSeconds).OwnedBy(this).OnComplete([this] {
      if (canvasGroup) canvasGroup->interactable = true;
      if (_OnAnimComplete) _OnAnimComplete();
    });
  } else {
    if (canvasGroup) canvasGroup->interactable = true;
    if (_OnAnimComplete) _OnAnimComplete();
  }
  return this;
}

void BaseDialog::hide(bool isDestroy) {
  // Cleared before the callbacks run, so isShow() is already false inside them.
  shown_ = false;
  disableParam();
  if (_isAnim && animCtn) {
    Tweens::Kill(animCtn);
    closing_ = true;
    closingDestroys_ = isDestroy;
    Tweens::Scale(animCtn, Vector3{0.1f, 0.1f, 1}, kCloseSeconds)
        .OwnedBy(this)
        .OnComplete([this, isDestroy] { FinishHide(isDestroy); });
  } else {
    FinishHide(isDestroy);
  }
}

void BaseDialog::cancelRunning() {
  GetNode()->CancelRunning();
  // Dropping the tween also drops its OnComplete, which would have parked or destroyed the dialog,
  // so that step is done here.
  if (closing_) FinishHide(closingDestroys_);
}

void BaseDialog::FinishHide(bool isDestroy) {
  closing_ = false;
  if (isDestroy)
    GetNode()->Destroy();
  else
    Place();
}

void BaseDialog::Place() {
  Node* root = GetNode();
  if (shown_) {
    // Only a pause set by parking is lifted; a process mode chosen elsewhere is left alone.
    if (pausedByParking_) root->SetProcessMode(ProcessMode::Inherit);
    pausedByParking_ = false;
    root->SetAnchoredPosition(originalPos);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    return;
  }
  root->SetAnchoredPosition({kParkedPos, kParkedPos});
  if (!runWhenHidden && root->GetProcessMode() == ProcessMode::Inherit) {
    root->SetProcessMode(ProcessMode::Paused);
    pausedByParking_ = true;
  }
  // Parked off-screen, the box gets its full size back, so a later opening without the
  // pop animation is not drawn at the close animation's last scale.
  if (animCtn) animCtn->SetLocalScale(Vector3{1, 1, 1});
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    // An opening cut short by hide does not reach the callback that makes the box interactable, so
    // it is reset here.
    canvasGroup->interactable = true;
  }
}

void BaseDialog::disableParam() {
  // Clearing isCallClose silences both callbacks, and so does a subclass override that does not
  // call the base.
  if (paramVo && isCallClose && paramVo->closeBackAction) paramVo->closeBackAction();
  if (isCallClose && _OnCloseComplete) _OnCloseComplete();
}

BaseDialog* BaseDialog::OnAnimComplete(std::function<void()> callback) {
  _OnAnimComplete = std::move(callback);
  return this;
}

BaseDialog* BaseDialog::OnCloseComplete(std::function<void()> callback) {
  _OnCloseComplete = std::move(callback);
  return this;
}

namespace {
// Every dialog of the current game that is shown now.
template <class F>
bool AnyShown(F&& matches) {
  for (auto& [key, ref] : WindowRegistry::Get().dialogAry) {
    auto* dialog = dynamic_cast<BaseDialog*>(ref.Get());
    if (dialog && dialog->isShow() && matches(*dialog)) return true;
  }
  return false;
}
}  // namespace

bool BaseDialog::isViewAllShow() {
  return AnyShown([](const BaseDialog&) { return true; });
}

bool BaseDialog::isViewNameShow(const std::string& name) {
  return AnyShown([&name](const BaseDialog& d) {
    return d.paramVo && d.paramVo->name && *d.paramVo->name == name;
  });
}

bool BaseDialog::IsInsideContent(Vector2 screen) const {
  if (!animCtn || !Tree()) return false;
  const Camera& camera = Tree()->GetCamera();
  Vector2 pointer = camera.ScreenToWorld(screen);
  Vector2 centre = camera.ScreenToWorld(camera.WorldToScreen(animCtn->WorldPosition().XY()));
  // Interface units to world units (100 to 1 under the start-up camera rule).
  Vector2 half = animSize * (camera.CanvasToWorldScale() / 2);
  // Edges count as inside. At 100 interface units to 1 world unit, a box 600 wide has half.x = 600
  // * 0.01 / 2 = 3. animSize is the full size, so the test ignores the scale of a running
  // animation.
  return pointer.x >= centre.x - half.x && pointer.x <= centre.x + half.x &&
         pointer.y >= centre.y - half.y && pointer.y <= centre.y + half.y;
}

void BaseDialog::OnPanelDown(Vector2 screen) {
  // Remembers where the press began: a drag from inside the box to the backdrop must not close the
  // dialog.
  isClose = false;
  if (IsInsideContent(screen)) return;
  isClose = true;
}

void BaseDialog::OnPanelUp(Vector2 screen) {
  if (!isClose) return;
  if (IsInsideContent(screen)) return;
  if (isHitHide) hide(false);
}

BaseDialog* BaseDialog::topmost() {
  BaseDialog* top = nullptr;
  for (auto& [key, ref] : WindowRegistry::Get().dialogAry) {
    auto* dialog = dynamic_cast<BaseDialog*>(ref.Get());
    if (!dialog || !dialog->isShow()) continue;
    // showOrder_ is renewed at each opening, so a dialog shown again outranks those opened since
    // its previous time.
    if (!top || dialog->showOrder_ > top->showOrder_) top = dialog;
  }
  return top;
}

bool BaseDialog::closeByPlayer() {
  if (!isShow()) return false;
  // A button that is missing or inactive passes the search on to the next name, while one not yet
  // interactable ends it and leaves the tap-outside rule to decide.
  for (const char* name : {"btn_close", "btn_back"}) {
    Node* node = GetNode()->FindDescendant(name);
    Button* cross = node ? node->GetComponent<Button>() : nullptr;
    if (!cross || !node->ActiveInHierarchy()) continue;
    // Still opening: a tap outside may close it now, its ✕ only once it is open.
    if (!cross->IsInteractable()) break;
    cross->Click();
    return true;
  }
  if (!isHitHide) return false;
  hide(false);
  return true;
}

bool BaseDialog::OnKey(int sdlKey) {
  constexpr int kEscape = 27;  // SDLK_ESCAPE
  BaseDialog* top = topmost();
  if (!top) return false;
  // Escape is not offered to takeKey, and a key the top dialog declines is not passed to the one
  // below.
  return sdlKey == kEscape ? top->closeByPlayer() : top->takeKey(sdlKey);
}

bool BaseDialog::OnText(const std::string& text) {
  BaseDialog* top = topmost();
  return top && top->takeText(text);
}
