// Pet Nest in a browser: the page hands over its address settings, the save folder is read in
// from the browser's storage, then the browser drives the frames (requestAnimationFrame) at the
// game's rate. The page shell (web/) shows the notices and keeps the save folder in IndexedDB.
#include <emscripten.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/GameApp.h"
#include "app/PageSettings.h"
#include "app/script/ScriptClock.h"
#include "app/script/StateDump.h"
#include "core/random/RandomSource.h"
#include "core/time/TimeTool.h"
#include "engine/app/App.h"
#include "engine/input/InputEvent.h"
#include "save/AESTool.h"
#include "save/DiskSaveStorage.h"
#include "save/SaveTransfer.h"
#include "services/OnlineServices.h"

// The page shell (web/petnest-library.js).
extern "C" {
void petnest_page_notice(const char* text);
void petnest_page_ready();
void petnest_storage_open(const char* folder);
int petnest_page_width();
int petnest_page_height();
}

namespace {

struct BrowserGame {
  LaunchOptions launch;
  // ?clock= and ?seed=: a repeatable run, as on the command line.
  std::unique_ptr<ScriptClock> clock;
  std::unique_ptr<SeededRandom> seeded;
  std::unique_ptr<GameApp> game;
  double nextFrame = 0;  // seconds, the browser's clock
  double frameSeconds = 1.0 / 30;
  double updateMs = 0;  // summed over the frames run (the page's figures)
  double renderMs = 0;
};
BrowserGame* g_browser = nullptr;

void Notice(const std::string& text) { petnest_page_notice(text.c_str()); }

// Whole frames at the game's rate; after a stall (a hidden tab) it starts afresh, not in a rush.
void Frame(void*) {
  App& app = g_browser->game->GetApp();
  const double now = emscripten_get_now() / 1000.0;
  if (g_browser->nextFrame == 0 || now - g_browser->nextFrame > 4 * g_browser->frameSeconds)
    g_browser->nextFrame = now;
  while (now >= g_browser->nextFrame) {
    app.StepFrame();
    g_browser->updateMs += app.LastFrameTimes().updateMs;
    g_browser->renderMs += app.LastFrameTimes().renderMs;
    g_browser->nextFrame += g_browser->frameSeconds;
  }
}

}  // namespace

// Called by the page once the save folder is read in (or cannot be).
extern "C" EMSCRIPTEN_KEEPALIVE void petnest_start() {
  GameAppOptions options;
  options.renderer = RendererKind::Window;
  // The canvas fills the page (web/page.css); the game letterboxes its picture in it.
  options.windowWidth = std::max(1, petnest_page_width());
  options.windowHeight = std::max(1, petnest_page_height());
  options.assetsDir = "/assets";
  options.packageDir = "/data";
  OnlineServices::Start();
  g_browser->game = std::make_unique<GameApp>(options);
  std::string error;
  if (!g_browser->game->Start(&error)) {
    Notice("游戏无法启动：" + error);
    return;
  }
  App& app = g_browser->game->GetApp();
  if (ScriptClock* clock = g_browser->clock.get()) {
    clock->SetGameTime([&app] {
      return static_cast<double>(app.Tree().FrameCount()) / app.Config().framesPerSecond;
    });
  }
  g_browser->frameSeconds = app.FrameDt();
  emscripten_set_main_loop_arg(&Frame, nullptr, 0, 0);
  petnest_page_ready();
}

// The page is hidden (another tab, the phone's home screen) or shown again: as the desktop
// window going to the background and back, so the save is written and time away counts.
extern "C" EMSCRIPTEN_KEEPALIVE void petnest_page_visible(int visible) {
  if (!g_browser || !g_browser->game) return;
  App& app = g_browser->game->GetApp();
  InputEvent e;
  e.type = visible ? InputEvent::Type::Foreground : InputEvent::Type::Background;
  app.Post(e);
  if (!visible) {
    app.StepFrame();  // no more frames come while hidden: handle it now
    std::string error;
    if (!g_browser->game->SaveAtExit(&error)) spdlog::warn("save: {}", error);
  }
}

// The save as the one line of text the desktop game imports; empty when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* petnest_export_line() {
  static std::string line;
  line.clear();
  if (!g_browser || !g_browser->game) return line.c_str();
  std::string error;
  g_browser->game->SaveAtExit(&error);
  savetransfer::PlatformStorage platform = savetransfer::OpenPlatformStorage();
  line = savetransfer::ExportLine(*platform.storage, AESTool::Key(), &error).value_or("");
  if (line.empty()) Notice("导出失败：" + error);
  return line.c_str();
}

// The player's state as readable JSON, as --state writes it on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE const char* petnest_state_dump() {
  static std::string text;
  text = g_browser && g_browser->game ? StateDumpText() : std::string();
  return text.c_str();
}

// Frames run and their summed update and draw times (the page's figures).
extern "C" EMSCRIPTEN_KEEPALIVE double petnest_frames() {
  return g_browser && g_browser->game ? static_cast<double>(g_browser->game->GetApp().FramesRun())
                                      : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE double petnest_update_ms() { return g_browser->updateMs; }
extern "C" EMSCRIPTEN_KEEPALIVE double petnest_render_ms() { return g_browser->renderMs; }

// The page's arguments are its address parameters, "name=value" each.
int main(int argc, char** argv) {
  g_browser = new BrowserGame;
  const PageSettings page = ReadPageSettings(std::vector<std::string>(argv + 1, argv + argc));
  for (const std::string& line : page.refused) Notice(line);
  g_browser->launch = page.options;
  // A browser is a PC unless the page says otherwise (?platform=WXMini).
  if (!g_browser->launch.platform) g_browser->launch.platform = "PC";
  std::string error;
  if (!LoadAppSettings("/assets", g_browser->launch, &error)) {
    Notice("游戏无法启动：" + error);
    return 1;
  }
  if (g_browser->launch.clockStart) {
    g_browser->clock = std::make_unique<ScriptClock>(g_browser->launch.clockStart);
    TimeTool::SetClock(g_browser->clock.get());
  }
  if (g_browser->launch.seed) {
    g_browser->seeded = std::make_unique<SeededRandom>(*g_browser->launch.seed);
    Random::Set(g_browser->seeded.get());
  }
  petnest_storage_open(DefaultDataFolder().c_str());  // calls petnest_start when read in
  return 0;
}
