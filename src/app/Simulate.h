#pragma once

#include <cstdint>
#include <string>

// `petnest --simulate DAYS`: the economy played by the rules alone (no window), written as
// STEM.csv, STEM.txt (the summary, also printed) and STEM.png (a chart drawn by gnuplot when
// it is installed). Returns the exit status.
int RunSimulation(int days, uint64_t seed, const std::string& stem, const std::string& assetsDir);
