#pragma once

#include <functional>
#include <string>

// Where the save store reports what went wrong with a file (a moved-aside save, a skipped key).
// The app connects it to the game log; left empty, messages go to stderr.
using SaveLogSink = std::function<void(const std::string& message)>;

// Sends one message to `sink`, or to stderr when no sink is set.
void SaveLogWrite(const SaveLogSink& sink, const std::string& message);
