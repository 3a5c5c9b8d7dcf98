// Engine frame cost: a busy scene of 2,000 nodes over a full-screen opaque background, with
// 200 running tweens and a 1,000-item recycled list scrolling every frame, updated headless
// and then updated and drawn by the software backend at 750 × 1334; and the real game's main
// view running paced at 30 fps on the software target. Each part runs in its own process, so
// CPU time and peak memory are its own.
//
// Figures:
//   engine.update_ms              steps before drawing, busy scene, headless
//   engine.update_budget_share    that, of the 33.3 ms of a 30 fps frame
//   engine.render_ms              drawing alone, busy scene (everything moves: near-full frames)
//   engine.render_budget_share    update and drawing together, of 33.3 ms
//   engine.draw_pass_ms           the draw pass walking the scene into a headless backend that
//                                 draws no pixels (the engine's own share of drawing)
//   engine.static_cpu_share       CPU seconds per second of the main view with nothing on it
//                                 changing (the view paused; its frames still run and are
//                                 compared), software target, as a share of one core (goal 0.005)
//   engine.animated_cpu_share     the same with 35 small pet pictures bobbing (goal 0.03)
//   engine.main_view_cpu_share    the main view as it runs (its car and gift animate)
//   engine.software_peak_rss_mb   peak resident memory of the game on the software target
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppSettings.h"
#include "app/BundlePlan.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/app/App.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/render/RendererFactory.h"
#include "engine/resources/FileSource.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/text/TextEngine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/BenchGame.h"
#include "support/BenchResults.h"
#include "ui/frame/BaseDialog.h"

namespace {

constexpr double kFrameMs = 1000.0 / 30.0;

// A pet picture of the shipped pet table (kinds 1001 onwards, first frame).
std::string PetPicture(int i) { return "cw_" + std::to_string(1001 + i % 42) + "_1"; }

int CountNodes(const Node* n) {
  int c = 1;
  for (int i = 0; i < n->ChildCount(); ++i) c += CountNodes(n->Child(i));
  return c;
}

// Fills the app's tree; returns the list so each frame can scroll it.
ListView* BuildScene(App& app) {
  Node* root = app.Tree().Root();
  // World: 200 pets on the board.
  Node* board = root->CreateChild("board");
  for (int i = 0; i < 200; ++i) {
    Node* pet = board->CreateChild("pet" + std::to_string(i));
    pet->SetLocalPosition({(i % 20) * 0.35f - 3.4f, (i / 20) * 0.6f - 5.5f, 0});
    pet->AddComponent<SpriteRenderer>()->SetSprite("pet", PetPicture(i));
    pet->SetLocalScale(std::getenv("ENGINE_BENCH_NATIVE") ? 1.0f : 0.4f);
  }
  Node* canvas = root->CreateChild("Canvas", Node::Kind::Interface);
  canvas->AddComponent<Canvas>();
  // The full-screen background every view has.
  Node* background = canvas->CreateChild("background");
  background->SetSize({750, 1334});
  background->AddComponent<Image>()->color = {120, 190, 140, 255};
  // A HUD of icons with labels, and hidden dialogs parked off-screen.
  Node* hud = canvas->CreateChild("hud");
  hud->SetAnchors({0, 1}, {0, 1});
  for (int i = 0; i < 100; ++i) {
    Node* icon = hud->CreateChild("icon" + std::to_string(i));
    icon->SetSize({64, 64});
    icon->SetAnchoredPosition({40.f + (i % 10) * 70.f, -40.f - (i / 10) * 70.f});
    icon->AddComponent<Image>()->SetSprite("ui", "pq_" + std::to_string(i % 5));
    Node* label = icon->CreateChild("label");
    label->SetSize({64, 24});
    auto* t = label->AddComponent<Text>();
    t->fontSize = 18;
    t->SetText(std::to_string(i * 37 % 1000) + "万");
  }
  for (int d = 0; d < 8; ++d) {
    Node* dialog = canvas->CreateChild("dialog" + std::to_string(d));
    dialog->SetAnchoredPosition({10000, 10000});
    dialog->SetSize({600, 800});
    dialog->AddComponent<Image>()->SetSprite("ui", "panel_bg");
    for (int i = 0; i < 60; ++i) {
      Node* part = dialog->CreateChild("part" + std::to_string(i));
      part->SetSize({100, 40});
      part->AddComponent<Image>();
    }
  }
  // The recycled list of 1,000 entries.
  Node* view = canvas->CreateChild("list");
  view->SetSize({690, 560});
  view->SetAnchoredPosition({0, -320});
  view->AddComponent<Image>()->SetSprite("ui", "panel_blue");
  view->AddComponent<RectMask>();
  Node* content = view->CreateChild("content");
  Node* cell = view->CreateChild("cell");
  cell->SetSize({660, 100});
  cell->AddComponent<Image>()->SetSprite("ui", "panel_item");
  Node* icon = cell->CreateChild("icon");
  icon->SetSize({80, 80});
  icon->AddComponent<Image>();
  Node* label = cell->CreateChild("label");
  label->SetSize({480, 50});
  label->AddComponent<Text>()->fontSize = 26;
  cell->SetActive(false);
  auto* list = view->AddComponent<ListView>();
  list->content = content;
  list->cellTemplate = cell;
  list->spacing = {0, 8};
  list->SetItemCountFunc([] { return 1000; });
  list->SetUpdateFunc([](Node* c, int i) {
    c->Find("icon")->GetComponent<Image>()->SetSprite("pet", PetPicture(i));
    c->Find("label")->GetComponent<Text>()->SetText("<color=#3fa34d>第 " + std::to_string(i + 1) +
                                                    " 只</color> 萌宠");
  });
  // Filler nodes up to 2,000 in all.
  Node* misc = canvas->CreateChild("misc");
  misc->SetAnchoredPosition({0, 200});
  int total = CountNodes(root);
  for (int i = 0; total + i < 2000; ++i)
    misc->CreateChild("n" + std::to_string(i))->SetSize({10, 10});
  // 200 running tweens: bobbing pets and pulsing icons, endless.
  for (int i = 0; i < 100; ++i) {
    Node* pet = board->Child(i);
    Tweens::LocalMoveY(pet, pet->LocalPosition().y + 0.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tweens::Scale(hud->Child(i), 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
  }
  list->Refresh();
  std::printf("scene: %d nodes, %d tweens\n", CountNodes(root), app.Tree().Tweens().ActiveCount());
  return list;
}

struct Result {
  double updateMs = 0;
  double renderMs = 0;
};

Result Measure(App& app, ListView* list, int frames) {
  Result r;
  // Keep the list moving (as game work inside the frame) so that cells are recycled and
  // refilled.
  int frame = 0;
  const bool still = std::getenv("ENGINE_BENCH_STILL") != nullptr;
  app.AddFrameHook([&] {
    if (!still) list->SetScrollOffset({0, static_cast<float>((frame * 37) % 100000)});
  });
  for (int i = 0; i < 30; ++i) app.StepFrame();  // warm-up: caches, first fills
  for (int i = 0; i < frames; ++i) {
    ++frame;
    app.StepFrame();
    r.updateMs += app.LastFrameTimes().updateMs;
    r.renderMs += app.LastFrameTimes().renderMs;
  }
  r.updateMs /= frames;
  r.renderMs /= frames;
  return r;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `part` in a child process; its resource use comes back in `usage`.
template <class Part>
bool InChild(Part part, rusage* usage) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const int rc = part();
    std::fflush(stdout);
    _exit(rc);
  }
  int status = 0;
  if (pid < 0 || wait4(pid, &status, 0, usage) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int BusyScene() {
  AppConfig config;
  config.fast = true;
  const std::string assetsDir = PETNEST_ASSETS_DIR;
  DirectorySource assets(assetsDir);

  // Update alone: headless (no drawing), the same art loaded for the same work.
  Result headless;
  {
    RendererOptions o;
    o.kind = RendererKind::Headless;
    std::string error;
    std::unique_ptr<Renderer> r = CreateRenderer(o, &error);
    Renderer& renderer = *r;
    TextEngine text(renderer);
    TextEngine::SetInstance(&text);
    SpriteLibrary sprites(renderer, &text);
    SpriteLibrary::SetInstance(&sprites);
    for (const char* a : {"ui", "pet"}) sprites.LoadAtlas(a, assets, &error);
    App app(config, std::move(r));
    ListView* list = BuildScene(app);
    headless = Measure(app, list, 300);
    SpriteLibrary::SetInstance(nullptr);
    TextEngine::SetInstance(nullptr);
  }

  // Update and software drawing at 750 × 1334.
  Result drawn;
  {
    RendererOptions o;
    o.kind = RendererKind::Offscreen;
    o.width = 750;
    o.height = 1334;
    o.designWidth = 0;
    o.designHeight = 0;
    std::string error;
    std::unique_ptr<Renderer> r = CreateRenderer(o, &error);
    if (!r) {
      std::fprintf(stderr, "no off-screen renderer: %s\n", error.c_str());
      return 1;
    }
    Renderer* renderer = r.get();
    TextEngine text(*renderer);
    TextEngine::SetInstance(&text);
    SpriteLibrary sprites(*renderer, &text);
    SpriteLibrary::SetInstance(&sprites);
    for (const char* a : {"ui", "pet"}) sprites.LoadAtlas(a, assets, &error);
    App app(config, std::move(r));
    ListView* list = BuildScene(app);
    drawn = Measure(app, list, 120);
    SpriteLibrary::SetInstance(nullptr);
    TextEngine::SetInstance(nullptr);
  }

  RecordFigure("engine.update_ms", headless.updateMs);
  RecordFigure("engine.update_budget_share", headless.updateMs / kFrameMs);
  RecordFigure("engine.render_ms", drawn.renderMs);
  RecordFigure("engine.render_budget_share", (drawn.updateMs + drawn.renderMs) / kFrameMs);
  RecordFigure("engine.draw_pass_ms", headless.renderMs);
  return 0;
}

// 35 small pet pictures (one for each nest) on a canvas of their own over the main view, each
// bobbing for ever.
void AddBobbingPets(Node* root) {
  Node* layer = root->CreateChild("bench_pets", Node::Kind::Interface);
  layer->AddComponent<Canvas>()->sortingOrder = 50;
  for (int i = 0; i < 35; ++i) {
    Node* pet = layer->CreateChild("pet" + std::to_string(i));
    pet->SetSize({56, 56});
    pet->SetAnchoredPosition({-300.f + (i % 5) * 150.f, 420.f - (i / 5) * 140.f});
    pet->AddComponent<Image>()->SetSprite("pet", PetPicture(i));
    Tweens::AnchorPosY(pet, pet->AnchoredPosition().y + 12, 0.5f + 0.01f * i)
        .SetLoops(-1, LoopType::Yoyo);
  }
}

// Closes what the game opens over the main view at start (the opening delivery car for a new
// player), so that what is measured is the main view itself.
void CloseStartDialogs(App& app) {
  for (int guard = 0; guard < 8; ++guard) {
    BaseDialog* dialog = BaseDialog::topmost();
    if (!dialog) return;
    dialog->hide();
    for (int frame = 0; frame < 30; ++frame) app.StepFrame();  // its closing tween ends
  }
}

enum class MainViewCase {
  Live,      // the main view as it runs (its delivery car drives, its gift sparkles)
  Still,     // the main view paused: nothing on it changes, its frames still run
  Animated,  // paused, with 35 small pet pictures bobbing over it
};

// The game's main view on the software target, paced at 30 fps: CPU per second of wall time.
int RunMainView(MainViewCase which) {
  spdlog::set_level(spdlog::level::warn);
  const std::string saves = PrepareHeadlessRun("engine_bench", false);
  if (saves.empty()) return 1;
  const std::string assets = PETNEST_ASSETS_DIR;
  std::string error;
  GameAppOptions options;
  options.renderer = RendererKind::Offscreen;
  options.assetsDir = assets;
  options.packageDir = BundlePlan::DefaultPackageDir();
  double share = 0;
  {
    GameApp game(options);
    if (!game.Start(&error)) {
      std::fprintf(stderr, "engine_bench: %s\n", error.c_str());
      return 1;
    }
    App& app = game.GetApp();
    for (int frame = 0; frame < 600 && !game.GameViewNode(); ++frame) app.StepFrame();
    if (!game.GameViewNode()) {
      std::fprintf(stderr, "engine_bench: the main view never appeared\n");
      return 1;
    }
    for (int frame = 0; frame < 150; ++frame) app.StepFrame();  // opening effects settle
    CloseStartDialogs(app);
    if (which != MainViewCase::Live) game.GameViewNode()->SetProcessMode(ProcessMode::Paused);
    if (which == MainViewCase::Animated) AddBobbingPets(app.Tree().Root());
    for (int frame = 0; frame < 30; ++frame) app.StepFrame();
    const auto before = app.DrawStats();
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    app.Run(QuickBench() ? 15 : 150);  // five seconds, paced (half a second in a smoke run)
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    share = (CpuSeconds() - cpu0) / wall;
    const auto& after = app.DrawStats();
    const char* names[] = {"main view", "main view paused", "main view paused, 35 pets bobbing"};
    std::printf("%s: of 150 frames %lld drawn whole, %lld in part, %lld not drawn\n",
                names[static_cast<int>(which)], static_cast<long long>(after.full - before.full),
                static_cast<long long>(after.partial - before.partial),
                static_cast<long long>(after.skipped - before.skipped));
  }
  const char* figures[] = {"engine.main_view_cpu_share", "engine.static_cpu_share",
                           "engine.animated_cpu_share"};
  RecordFigure(figures[static_cast<int>(which)], share);
  std::filesystem::remove_all(saves);
  return 0;
}

}  // namespace

int main() {
  rusage usage{};
  if (!InChild(BusyScene, &usage)) return 1;
  if (!InChild([] { return RunMainView(MainViewCase::Still); }, &usage)) return 1;
  RecordFigure("engine.software_peak_rss_mb", static_cast<double>(usage.ru_maxrss) / 1024.0);
  if (!InChild([] { return RunMainView(MainViewCase::Animated); }, &usage)) return 1;
  if (!InChild([] { return RunMainView(MainViewCase::Live); }, &usage)) return 1;
  return 0;
}
