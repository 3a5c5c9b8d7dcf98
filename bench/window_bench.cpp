// The real game in a window on a virtual X display with Mesa's software GL, as a player who
// has played a while sees it: pets in their nests, the sign-in badge pulsing. The save is
// made first by a scripted headless run; then the game is started in a 450 × 800 window
// twice, once left on the main view and once with the shop open, and the CPU time of the
// whole process (every thread: the GL rasteriser's too) is read from /proc while it runs.
//   window.main_view_cpu_share   CPU seconds per second on the main view (goal 0.03)
//   window.dialog_cpu_share      the same with the shop open (goal 0.05)
//   window.peak_rss_mb           peak resident memory of the windowed game (goal 150)
// The runs keep their painted art in a cache folder of their own: the main-view run is a first
// start (every atlas painted and kept), the shop run a start from the kept pages, whatever
// other builds left in the player's cache.
// Without a display the program starts itself again under xvfb-run. PETNEST_BENCH_GAME names
// another game binary to measure.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/BenchResults.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kClock = "1750000000";
constexpr double kSettleSeconds = 1.5;
const double kMeasureSeconds = QuickBench() ? 1 : 8;

// A new player's first session, as in the scripted runs: the starter pets go into the first
// two nests, earnings buy the third and fourth, so the shop is open to them.
constexpr const char* kPlayedSave = R"(until GameView 20
wait 1
tap btn_go
wait 7
tapat 375 1049
wait 1
tapat 105 904
wait 1
tapat 185 1049
wait 1
tapat 285 904
wait 1
wait 960
tapat 105 782
tapat 285 782
wait 2
tapat 465 904
wait 1
tap btn_ok
wait 1
tapat 645 904
wait 1
tap btn_ok
wait 2
expect-hidden "jiesuo1/Wo (3)/tran_suo"
quit
)";

// The window runs: reach the main view past the offline earnings (waiting at start, they open
// first: left for later), then each run's own steps, which write the marker the bench waits
// for and stay.
constexpr const char* kToMainView = R"(until GameView 20
until LixianDialog/Panel/box/btn_close 2
wait 0.5
tap LixianDialog/Panel/box/btn_close
)";
constexpr const char* kMainView = R"(wait 2
tree ready.txt
wait 30
quit
)";
constexpr const char* kShop = R"(wait 1
tap bottomCtn/btn_5
wait 1
expect-visible ShopDialog/Panel/box/btn_shuaxin
tree ready.txt
wait 30
quit
)";

// The game to measure: the one built with the bench, or PETNEST_BENCH_GAME (a figure of
// another build, side by side).
std::string Game() {
  const char* other = std::getenv("PETNEST_BENCH_GAME");
  return other && *other ? other : PETNEST_GAME_BINARY;
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out);
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& dir, const fs::path& log) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(dir.c_str()) != 0) _exit(127);
  std::FILE* out = std::freopen(log.c_str(), "w", stdout);
  if (out) dup2(fileno(out), 2);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

int WaitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// CPU seconds of every thread of `pid` so far (nanosecond run times from schedstat).
double ProcessCpuSeconds(pid_t pid) {
  double total = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double ns = 0;
    if (in >> ns) total += ns * 1e-9;
  }
  return total;
}

double PeakRssMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

struct Measured {
  double share = -1;
  double peakMb = 0;
};

// Plays `script` in a window on the played save and measures the game once it is ready.
Measured MeasureWindow(const fs::path& work, const fs::path& data, const char* name,
                       const char* script) {
  Measured m;
  const fs::path dir = work / name;
  fs::create_directories(dir);
  WriteText(dir / "play.txt", std::string(kToMainView) + script);
  const pid_t pid = Spawn({Game(), "--window", "450x800", "--data-dir", data.string(), "--clock",
                           "1750001100", "--seed", "1", "--script", "play.txt"},
                          dir, dir / "log.txt");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(dir / "ready.txt") && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "window_bench: the %s run ended early; see its log:\n", name);
      std::ifstream log(dir / "log.txt");
      std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(log), {}).c_str());
      return m;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
  const double cpu0 = ProcessCpuSeconds(pid);
  const auto wall0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
  const double cpu = ProcessCpuSeconds(pid) - cpu0;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  m.peakMb = PeakRssMb(pid);
  kill(pid, SIGTERM);
  WaitFor(pid);
  m.share = cpu / wall;
  std::printf("%s in a window: %.3f s of CPU in %.2f s, peak %.1f MB\n", name, cpu, wall, m.peakMb);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (argc > 1) {
      std::fprintf(stderr, "window_bench: no X display even under xvfb-run\n");
      return 1;
    }
    execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 800x1000x24", argv[0], "again",
           static_cast<char*>(nullptr));
    std::fprintf(stderr, "window_bench: no display and no xvfb-run (tools/install-deps.sh)\n");
    return 1;
  }
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);  // Mesa's software rasteriser, as on a plain machine
  char pattern[] = "/tmp/petnest-window_bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("window_bench: no work folder");
    return 1;
  }
  const fs::path work = pattern;
  const fs::path data = work / "data";
  setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
  WriteText(work / "played.txt", kPlayedSave);
  const pid_t made = Spawn({Game(), "--script", "played.txt", "--data-dir", data.string(),
                            "--clock", kClock, "--seed", "1"},
                           work, work / "played-log.txt");
  if (WaitFor(made) != 0) {
    std::fprintf(stderr, "window_bench: the played save could not be made (%s)\n",
                 (work / "played-log.txt").c_str());
    return 1;
  }
  const Measured main = MeasureWindow(work, data, "main-view", kMainView);
  const Measured shop = MeasureWindow(work, data, "shop", kShop);
  if (main.share < 0 || shop.share < 0) return 1;
  RecordFigure("window.main_view_cpu_share", main.share);
  RecordFigure("window.dialog_cpu_share", shop.share);
  RecordFigure("window.peak_rss_mb", std::max(main.peakMb, shop.peakMb));
  fs::remove_all(work);
  return 0;
}
