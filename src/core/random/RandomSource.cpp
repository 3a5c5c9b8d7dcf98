/*
 * Hands out the installed random source, or a lazily built seeded one otherwise.
 */
#include "core/random/RandomSource.h"

namespace {
RandomSource* installed = nullptr;
}

RandomSource& Random::Get() {
  static SeededRandom fallback;
  return installed ? *installed : fallback;
}

void Random::Set(RandomSource* source) { installed = source; }
