#pragma once

#include <string>

// Records one benchmark figure: printed at once and merged into build/bench/results.json
// (a flat object, figure name -> number), so several bench programs share one results file.
void RecordFigure(const std::string& name, double value);

// A smoke run (PETNEST_BENCH_QUICK set, as the bench smoke test does): each program cuts its
// loops and timed spans to a token size, so the run shows the program still works and writes
// every figure; the figures of such a run measure nothing.
bool QuickBench();
