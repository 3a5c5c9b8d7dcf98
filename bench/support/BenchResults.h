#pragma once

#include <string>

// Records one benchmark figure: printed at once and merged into build/bench/results.json
// (a flat object, figure name -> number), so several bench programs share one results file.
void RecordFigure(const std::string& name, double value);
