#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Fails on any crash or sanitizer report. FUZZ_SECONDS sets the time per target.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
targets=(tests/fuzz/*_fuzz.cpp)
[[ ${#targets[@]} -eq 0 ]] && exit 0
seconds=${FUZZ_SECONDS:-60}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPETNEST_FUZZ=ON \
  -DPETNEST_TESTS=OFF -DPETNEST_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target fuzzers -j "$(nproc)"
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  [[ -d tests/fuzz/seeds/$name ]] && cp -n tests/fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  build-fuzz/fuzz/"$name" -max_total_time="$seconds" -print_final_stats=0 "$corpus" >build-fuzz/"$name".log 2>&1 || {
    tail -50 build-fuzz/"$name".log
    echo "fuzz target $name failed"
    exit 1
  }
done
