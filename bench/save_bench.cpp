// The main save of a late-game player: what one save costs end to end (mirror texts, the key
// map, encryption, Base64, the atomic write with its backup), against the floor of writing
// and renaming the same number of bytes with bare system calls and the same sync policy
// (fsync the file, rename, fsync the folder). Figures (medians of 200 rounds):
//   save.main_file_bytes                 size of the encrypted main save file
//   save.nest_tick_save_us               a production tick of every nest: the pending-gold and
//                                        base records refreshed, the file written and synced
//   save.all_records_save_us             every record refreshed, the file written and synced
//   save.floor_write_fsync_rename_us     the same bytes through bare write/fsync/rename
//   save.nest_tick_ratio_to_floor        nest_tick_save_us / floor_write_fsync_rename_us
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../tests/save/SaveFixtures.h"
#include "save/DiskSaveStorage.h"
#include "save/LocalManager.h"
#include "support/BenchResults.h"

namespace {

using Steady = std::chrono::steady_clock;

double Micros(Steady::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The floor: the same bytes through open/write/fsync/close/rename/fsync(folder).
double FloorWrite(int dir, const std::string& bytes) {
  const auto start = Steady::now();
  const int fd = ::openat(dir, "floor.tmp", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(fd) != 0 || ::close(fd) != 0 || ::renameat(dir, "floor.tmp", dir, "floor") != 0 ||
      ::fsync(dir) != 0) {
    std::perror("floor write");
    std::exit(1);
  }
  return Micros(Steady::now() - start);
}

}  // namespace

int main() {
  savefixtures::TempFolder folder;
  auto& gm = GameManager::Instance();
  savefixtures::FillTables(*gm.configManager);
  savefixtures::BuildLateGame(gm);

  auto owned = std::make_unique<LocalManager>(std::make_unique<DiskSaveStorage>(folder.path()));
  owned->setKey("abcdefgh12345678");
  LocalManager& store = *owned;
  gm.localManager = std::move(owned);
  savefixtures::RefreshAll(store, gm);
  store.saveData();
  if (!store.flushNow()) return 1;

  const int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string line = *DiskSaveStorage(folder.path()).read(LocalManager::kMainFile);

  // A production tick of every nest: the pending gold changes, the save is written once.
  // Interleaved with the floor so both see the same disk.
  const int kRounds = QuickBench() ? 3 : 200;
  std::vector<double> tick, full, floor;
  for (int i = 0; i < kRounds; ++i) {
    for (const auto& wo : gm.gameWoVoAry) gm.petGoldMap[wo->GetPetIdStr()] += 7;
    gm.gold += 1;
    auto start = Steady::now();
    store.savePetGoldData(gm.petGoldMap);
    store.saveBaseData();
    store.saveData();
    if (!store.flushNow()) return 1;
    tick.push_back(Micros(Steady::now() - start));

    floor.push_back(FloorWrite(dir, line));

    // Every mirror refreshed, for reference.
    start = Steady::now();
    savefixtures::RefreshAll(store, gm);
    store.saveData();
    if (!store.flushNow()) return 1;
    full.push_back(Micros(Steady::now() - start));
  }
  ::close(dir);

  const double saveUs = Median(tick);
  const double floorUs = Median(floor);
  RecordFigure("save.main_file_bytes", static_cast<double>(line.size()));
  RecordFigure("save.nest_tick_save_us", saveUs);
  RecordFigure("save.all_records_save_us", Median(full));
  RecordFigure("save.floor_write_fsync_rename_us", floorUs);
  RecordFigure("save.nest_tick_ratio_to_floor", saveUs / floorUs);
  GameManager::ResetForTests();
  return 0;
}
