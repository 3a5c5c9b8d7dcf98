/*
 * Keeps one overlay object per game and has it build a fresh view for each video. Install stores
 * the parent and template library, Present checks that a video can be shown, instantiates the
 * template and passes the callback to the view's Play, and from then on the view reports the
 * outcome. Failures before that point are answered by Present itself, so a non-empty callback gets
 * its answer either way.
 */
#include "ui/ads/RewardVideoOverlay.h"

#include <spdlog/spdlog.h>

#include <iterator>

#include "core/state/GameContext.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/templates/TemplateLibrary.h"
#include "services/ads/ADTool.h"
#include "services/ads/DesktopAdProvider.h"
#include "ui/ads/RewardVideoView.h"

namespace {
// The overlay one game has installed.
struct InstalledOverlay {
  std::shared_ptr<RewardVideoOverlay> overlay;
};
std::shared_ptr<RewardVideoOverlay>& installed() {
  return GameContext::Current().part<InstalledOverlay>().overlay;
}

// The pets that take turns starring in the videos.
constexpr const char* kPets[] = {"🐶", "🐱", "🐰", "🐹", "🐼", "🐻", "🐧", "🦄"};
}  // namespace

std::shared_ptr<RewardVideoOverlay> RewardVideoOverlay::Install(Node& parent,
                                                                TemplateLibrary* templates) {
  auto& overlay = installed();
  if (!overlay) overlay = std::make_shared<RewardVideoOverlay>();
  overlay->parent_ = parent.Ref();
  overlay->templates_ = templates;
  return overlay;
}

bool RewardVideoOverlay::InstallForDesktopAds(Node& parent, TemplateLibrary* templates) {
  auto overlay = Install(parent, templates);
  // The overlay is already installed here and stays so even when false is returned.
  auto* desktop = dynamic_cast<DesktopAdProvider*>(&ADTool::Provider());
  if (!desktop) return false;
  desktop->SetPresenter(overlay);
  return true;
}

std::shared_ptr<RewardVideoOverlay> RewardVideoOverlay::Instance() { return installed(); }

void RewardVideoOverlay::Uninstall() {
  auto* slot = GameContext::FindPart<InstalledOverlay>();
  if (!slot) return;
  auto& overlay = slot->overlay;
  if (!overlay) return;
  // Destroyed while still playing, the view reports Failed from its OnDestroy.
  if (RewardVideoView* view = overlay->View()) view->GetNode()->Destroy();
  // Someone may still hold the shared pointer; with the parent cleared, a later Present on it
  // reports Failed.
  overlay->parent_ = NodeRef();
  overlay->view_ = ComponentRef();
  overlay.reset();
}

RewardVideoView* RewardVideoOverlay::View() const {
  // The cast holds because Present stores nothing but a RewardVideoView in view_.
  auto* view = static_cast<RewardVideoView*>(view_.Get());
  // A view on its way out counts as none, so a callback that asks for the next video straight away
  // is not turned down.
  if (!view || view->IsDestroying() || view->GetNode()->IsDestroying()) return nullptr;
  return view;
}

bool RewardVideoOverlay::IsShowing() const {
  RewardVideoView* view = View();
  return view && view->Playing();
}

void RewardVideoOverlay::Present(int seconds, std::function<void(VideoOutcome)> finished) {
  // The view takes an empty callback to mean that nothing is playing, so such a request is
  // dropped.
  if (!finished) return;
  if (IsShowing()) {
    spdlog::warn("rewarded video asked for while another one is on screen");
    finished(VideoOutcome::Failed);
    return;
  }
  Node* parent = parent_.Get();
  if (!parent || parent->IsDestroying() || !parent->Tree() || !parent->ActiveInHierarchy()) {
    spdlog::error("rewarded video: the overlay has nowhere to show");
    finished(VideoOutcome::Failed);
    return;
  }
  TemplateLibrary& library = templates_ ? *templates_ : TemplateLibrary::Instance();
  Node* root = nullptr;
  try {
    root = library.Instantiate(kTemplate, parent);
  } catch (const TemplateError& e) {
    spdlog::error("rewarded video: {}", e.what());
  }
  auto* view = root ? root->GetComponent<RewardVideoView>() : nullptr;
  // Covers a failed Instantiate, where root is still null, as well as a template without the view;
  // in the latter case the built nodes are removed again.
  if (!view) {
    if (root) root->Destroy();
    spdlog::error("rewarded video: template {} has no RewardVideoView", kTemplate);
    finished(VideoOutcome::Failed);
    return;
  }
  // On top of everything, whatever the template or the parent's canvas say.
  Canvas* canvas = root->GetComponent<Canvas>();
  if (!canvas) canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kSortingOrder;

  view_ = view->Ref();
  // Counts shown videos only and wraps after eight: counts 0 to 7 walk the list, and 8 gives the
  // first pet again.
  const char* pet = kPets[presented_++ % std::size(kPets)];
  view->Play(seconds, std::move(finished), pet);
}
