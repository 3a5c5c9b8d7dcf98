/*
 * Loads the game's bundles one after another behind a progress bar, then swaps itself for the main
 * view. LoadRes loads two atlases and makes the step list; RequestStep asks for one bundle, and
 * OnBundle registers it and asks for the next. When the list is done, the main view is made as
 * soon as the minimum show time has passed, by RequestStep or by a later Update. Errors end in
 * Fail, and OnRetry goes on from nextStep_, so finished steps are not loaded again.
 */
#include "app/LoginView.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "app/AssetBundleMgr.h"
#include "app/BundleRequest.h"
#include "app/MainView.h"
#include "app/TextVocabulary.h"
#include "core/random/RandomSource.h"
#include "core/settings/Settings.h"
#include "core/state/GameManager.h"
#include "core/tools/GameTool.h"
#include "core/tools/PromptSink.h"
#include "engine/resources/Bundle.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Text.h"
#include "game/settings/ConsentGate.h"
#include "game/settings/PrivacyPage.h"
#include "ui/frame/BaseScene.h"
#include "ui/widgets/ProgressBar.h"

namespace {
constexpr float kCreepSeconds = 0.3f;

std::string& PackageDirSlot() {
  static std::string dir = BundlePlan::DefaultPackageDir();
  return dir;
}

// The opener can be replaced, also by an empty function, which is why onOpenXieyi tests it before
// the call.
std::function<void(const std::string&)>& UrlOpener() {
  static std::function<void(const std::string&)> opener = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) spdlog::warn("cannot open {}: {}", url, SDL_GetError());
  };
  return opener;
}

const char* BundleName(BundleStep::Kind kind) {
  switch (kind) {
    case BundleStep::Kind::Role:
      return "role";
    case BundleStep::Kind::Atlas:
      return "atlas";
    case BundleStep::Kind::Prefab:
      return "gk";
  }
  return "";
}
}  // namespace

void LoginView::SetPackageDir(std::string dir) { PackageDirSlot() = std::move(dir); }
const std::string& LoginView::PackageDir() { return PackageDirSlot(); }
void LoginView::SetUrlOpener(std::function<void(const std::string&)> opener) {
  UrlOpener() = std::move(opener);
}

void LoginView::Start() {
  bar_res->onShown = [this](float) { ShowPercent(); };
  if (TextEngine* text = TextEngine::Instance(); text && GameManager::Instance().configManager)
    KeepGameWords(*GameManager::Instance().configManager, *text);
  bar_res->SetMaxValue(100);
  bar_res->SetValue(0);
  alertDialog->SetActive(false);
  if (Tree()) {
    Vector3 p = bg->WorldPosition();
    bg->SetWorldPosition({p.x, -Tree()->GetCamera().OrthographicSize(), p.z});
  }
  // Without its tables the game cannot go on; the program reports the error and stops.
  if (MainView::instance && !MainView::instance->Started()) return;

  if (GameManager::platformType == GameTool::WXMini) img_wx->SetActive(true);
  LoadRes();
}

void LoginView::Update(float dt) {
  shownSeconds_ += dt;
  if (loaded_ && !failed_ && shownSeconds_ >= kMinShowSeconds) {
    CreateGameView();
    return;
  }
  timecount += dt;
  if (timecount >= kCreepSeconds && isStartLoad) {
    timecount = 0;
    if (failed_) return;  // the bar stands still while the alert asks for a retry
    // The creep is not measured progress: it moves by a random amount about every 0.3 s and stops
    // at 99, so 85 plus 20 shows 99. Only a finished bundle sets 100.
    jd = std::min(99, jd + static_cast<int>(Random::Get().Range(10, 31)));
    ShowProgress(jd);
  }
}

void LoginView::ShowProgress(int value) { bar_res->SetValue(static_cast<float>(value)); }

// The line under the bar reads what the bar shows, not the value it is still gliding to.
void LoginView::ShowPercent() {
  const int percent = static_cast<int>(std::lround(bar_res->ShownFraction() * 100));
  // The text is set again only when the rounded percentage changes: 0.456 and 0.459 both read 46.
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  txt->SetText("正在加载资源 " + std::to_string(percent) + "%");
}

void LoginView::LoadRes() {
  spdlog::info("开始加载资源");
  isStartLoad = true;
  AssetBundleMgr* mgr = AssetBundleMgr::instance;
  if (!mgr) {
    Fail("no resource registry");
    return;
  }
  // A failure here leaves steps_ empty, which tells OnRetry to run LoadRes from the start.
  for (const char* atlas : {"effect", "ui"}) {
    std::string error;
    if (!mgr->LoadAtlas("img/textures", atlas, &error)) {
      Fail(error);
      return;
    }
  }
  steps_ = BundlePlan::For(GameManager::platformType, PackageDir(), GameManager::down_aburl);
  nextStep_ = 0;
  RequestStep(0);
}

void LoginView::RequestStep(size_t step) {
  if (step >= steps_.size()) {
    // All in: the bar stays full until the main view takes over.
    loaded_ = true;
    // Stops the creep in Update, which would otherwise pull the full bar back to 99 or less.
    isStartLoad = false;
    if (shownSeconds_ >= kMinShowSeconds) CreateGameView();
    return;
  }
  waiting_ = true;
  const BundleStep& bundleStep = steps_[step];
  // The answer may come after this view is gone, so the callbacks hold a ComponentRef and test it
  // instead of capturing this.
  ComponentRef self = Ref();
  BundleRequest::Send(
      BundleName(bundleStep.kind), bundleStep.address,
      [self, step](std::shared_ptr<Bundle> bundle) {
        if (auto* view = static_cast<LoginView*>(self.Get()))
          view->OnBundle(step, std::move(bundle));
      },
      [self](const std::string& reason) {
        if (auto* view = static_cast<LoginView*>(self.Get())) view->Fail(reason);
      });
}

void LoginView::OnBundle(size_t step, std::shared_ptr<Bundle> bundle) {
  waiting_ = false;
  AssetBundleMgr* mgr = AssetBundleMgr::instance;
  // Only the answer to the step now due counts. With nextStep_ at 1, another answer for step 0 is
  // dropped, so no bundle is registered twice and the list does not skip ahead.
  if (!mgr || step != nextStep_) return;
  const BundleStep::Kind kind = steps_[step].kind;
  const std::string name = BundleName(kind);
  mgr->Add(name, bundle);
  std::string error;
  switch (kind) {
    case BundleStep::Kind::Role:
      // The character's skeleton atlas, for role mode.
      if (mgr->LoadAllAtlases(name, &error).empty()) spdlog::warn("{}", error);
      break;
    case BundleStep::Kind::Atlas:
      if (mgr->LoadAllAtlases(name, &error).empty()) {
        // The bundle is taken out again because nextStep_ has not moved: a retry requests this
        // same step and adds it anew. A failed role atlas, by contrast, is only logged and loading
        // goes on.
        mgr->Remove(name);
        Fail(error);
        return;
      }
      break;
    case BundleStep::Kind::Prefab:
      for (const char* obj : {"RoleAnim", "RoleAnimUI", "Chongwuwo"}) {
        // A template the bundle lacks is the view's to miss; the bundle itself is fine.
        if (!mgr->RegisterGameObj(name, obj, &error)) spdlog::warn("{}", error);
      }
      break;
  }
  ShowProgress(100);
  // The next bundle's creep starts from 0 again; after the prefab step the value stays.
  if (kind != BundleStep::Kind::Prefab) jd = 0;
  nextStep_ = step + 1;
  RequestStep(nextStep_);
}

void LoginView::Fail(const std::string& reason) {
  waiting_ = false;
  // Holds back both the creep and the making of the main view in Update until OnRetry clears it.
  failed_ = true;
  failReason_ = reason;
  spdlog::error("{}: {}", kLoadFailedText, reason);
  txt_alert->SetText(kLoadFailedText);
  alertDialog->SetActive(true);
}

void LoginView::OnRetry() {
  // Clearing failed_ at once makes a second tap do nothing, so one failure leads to one new
  // request.
  if (!failed_ || waiting_) return;
  failed_ = false;
  failReason_.clear();
  alertDialog->SetActive(false);
  if (steps_.empty()) {
    LoadRes();
  } else if (nextStep_ >= steps_.size()) {
    loaded_ = true;  // only the main view failed: Update makes it again
  } else {
    RequestStep(nextStep_);
  }
}

void LoginView::CreateGameView() {
  AssetBundleMgr* mgr = AssetBundleMgr::instance;
  std::string error;
  std::unique_ptr<Node> view = mgr ? mgr->LoadAsset("prefab/scene", "GameView", &error) : nullptr;
  if (!view) {
    // Update would otherwise try again as soon as failed_ is cleared. nextStep_ stays past the end
    // of the list, from which OnRetry sees that only the view is due.
    loaded_ = false;
    Fail(error);
    return;
  }
  loaded_ = false;
  gameShown_ = true;
  // The main view stands in the world (board, building, character) with its own screen canvas.
  Node* parent = Tree() ? Tree()->Root() : GetNode();
  Node* shown = parent->AddChild(std::move(view));
  shown->SetActive(true);
  // Set before show, so that code run by show already finds the view through MainView. This screen
  // hides only after that, and the consent question comes last.
  if (MainView::instance) MainView::instance->gameView = shown;
  if (auto* scene = shown->GetComponent<BaseScene>()) scene->show();
  hide();
  ConsentGate::AskOnce();
}

void LoginView::onOpenXieyi() {
  const std::string url = Settings::Instance().Get("privacy_url");
  // The same rule as the in-game privacy link: only a plain absolute http(s) address.
  if (!PrivacyPage::IsSafeUrl(url)) {
    spdlog::warn("privacy_url is not an http or https address");
    PromptSink::Get().ShowText(PrivacyPage::kMissingPrompt);
    return;
  }
  if (UrlOpener()) UrlOpener()(url);
}
