/*
 * Plays the economy through the balance player, then writes the results as a table, a summary and,
 * if gnuplot works, a chart. The stem is checked first because it ends up inside the quoted names
 * of the chart script. The table and summary must be written for the run to succeed, while a
 * missing chart only prints a note and the status stays 0.
 */
#include "app/Simulate.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "balance/BalancePlayer.h"

extern char** environ;

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only at that point, as on a full disk, still
  // shows in the stream state tested next.
  out.close();
  return static_cast<bool>(out);
}

// The gnuplot script of the chart: gold per minute (log scale) and nests owned over the days.
std::string ChartScript(const std::string& csv, const std::string& png) {
  // The columns must match the order balance::Csv writes: 1 is the day, 3 the gold per minute, 4
  // the nests owned. "skip 1" passes over the header row. A log scale cannot show zero, so 1/0
  // marks such a point as undefined and gnuplot leaves it out.
  return "set terminal pngcairo size 1200,700 font 'WenQuanYi Micro Hei,11'\n"
         "set output '" +
         png +
         "'\n"
         "set datafile separator ','\n"
         "set key top left\n"
         "set grid\n"
         "set title 'Pet Nest economy: a scripted player, 3 sessions a day'\n"
         "set xlabel 'day of play'\n"
         "set ylabel 'gold per minute (log scale)'\n"
         "set logscale y\n"
         "set y2label 'nests owned'\n"
         "set y2range [0:36]\n"
         "set y2tics 0,5,35\n"
         "set ytics nomirror\n"
         "plot '" +
         csv +
         "' using 1:($3 > 0 ? $3 : 1/0) skip 1 with lines lw 2 title 'gold per minute', \\\n"
         "     '' using 1:4 skip 1 axes x1y2 with steps lw 2 title 'nests owned'\n";
}

// Runs gnuplot on `script` (no shell); false when it is missing or failed.
bool RunGnuplot(const std::string& script) {
  // The script path is a single argument, so spaces in it need no quoting. The list must end with
  // a null pointer.
  std::vector<char*> argv = {const_cast<char*>("gnuplot"), const_cast<char*>(script.c_str()),
                             nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A gnuplot ended by a signal has no exit code, so WIFEXITED has to be tested first.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int RunSimulation(int days, uint64_t seed, const std::string& stem, const std::string& assetsDir) {
  // The stem goes into the chart script inside quotes.
  if (stem.find_first_of("'\"\n\r\\") != std::string::npos) {
    std::fprintf(stderr, "petnest: --simulate-out: no quotes, backslashes or line breaks\n");
    // Status 2 marks a bad argument; unreadable tables and failed writes return 1.
    return 2;
  }
  balance::Options options;
  options.days = days;
  options.seed = seed;
  // The steady clock is not moved by changes to the system time, so the duration printed below
  // stays right.
  const auto began = std::chrono::steady_clock::now();
  std::string error;
  auto result = balance::Play(options, assetsDir, &error);
  if (!result) {
    std::fprintf(stderr, "petnest: the tables cannot be read: %s\n", error.c_str());
    return 1;
  }
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const std::string summary = balance::Summary(*result, options);
  // A stem of "out/run" gives out/run.csv, out/run.txt and out/run.png, plus out/run.gnuplot while
  // the chart is drawn.
  const std::string csv = stem + ".csv", txt = stem + ".txt", png = stem + ".png";
  if (!WriteText(csv, balance::Csv(*result)) || !WriteText(txt, summary)) {
    std::fprintf(stderr, "petnest: cannot write %s or %s\n", csv.c_str(), txt.c_str());
    return 1;
  }
  std::fputs(summary.c_str(), stdout);
  std::printf("simulated in %.1f s (seed %llu); wrote %s, %s\n", took,
              static_cast<unsigned long long>(seed), csv.c_str(), txt.c_str());
  const std::string script = stem + ".gnuplot";
  // The script is written first, and gnuplot is not started when that fails. Both branches remove
  // the script, so it does not stay beside the results.
  if (WriteText(script, ChartScript(csv, png)) && RunGnuplot(script)) {
    std::remove(script.c_str());
    std::printf("chart: %s\n", png.c_str());
  } else {
    std::remove(script.c_str());
    std::fprintf(stderr, "petnest: no chart drawn (gnuplot missing or failed; see %s)\n",
                 csv.c_str());
  }
  return 0;
}
