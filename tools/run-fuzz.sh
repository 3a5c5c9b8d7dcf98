#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Fails on any crash or sanitizer report. FUZZ_SECONDS sets the time per target.
# The targets run side by side (as many at once as there are cores), so the wall time stays
# near FUZZ_SECONDS on a two-core machine.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
targets=(tests/fuzz/*_fuzz.cpp)
[[ ${#targets[@]} -eq 0 ]] && exit 0
seconds=${FUZZ_SECONDS:-60}
cores=$(nproc)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPETNEST_FUZZ=ON \
  -DPETNEST_TESTS=OFF -DPETNEST_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target fuzzers -j "$cores"

run() {
  local name=$1 corpus=build-fuzz/corpus/$1
  mkdir -p "$corpus"
  [[ -d tests/fuzz/seeds/$name ]] && cp -n tests/fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
  build-fuzz/fuzz/"$name" -max_total_time="$seconds" -print_final_stats=0 \
    -artifact_prefix=build-fuzz/"$name"- "$corpus" >build-fuzz/"$name".log 2>&1
}

pids=()
names=()
status=0
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  echo "fuzzing $name for ${seconds}s"
  run "$name" &
  pids+=($!)
  names+=("$name")
  # Keep at most one target per core running.
  if (( ${#pids[@]} % cores == 0 )); then
    for i in "${!pids[@]}"; do
      [[ -n ${pids[$i]} ]] || continue
      if ! wait "${pids[$i]}"; then
        tail -50 build-fuzz/"${names[$i]}".log
        echo "fuzz target ${names[$i]} failed"
        status=1
      fi
      pids[$i]=""
    done
  fi
done
for i in "${!pids[@]}"; do
  [[ -n ${pids[$i]} ]] || continue
  if ! wait "${pids[$i]}"; then
    tail -50 build-fuzz/"${names[$i]}".log
    echo "fuzz target ${names[$i]} failed"
    status=1
  fi
done
exit $status
