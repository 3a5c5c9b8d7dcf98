/*
 * Tests the sink before calling it, since an empty std::function throws.
 */
#include "save/SaveLog.h"

#include <cstdio>

void SaveLogWrite(const SaveLogSink& sink, const std::string& message) {
  if (sink) {
    sink(message);
  } else {
    std::fprintf(stderr, "save: %s\n", message.c_str());
  }
}
