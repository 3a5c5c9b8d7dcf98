#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in their own build
# folder (build-asan) and runs every test program whole, one process each, its tests in a
# shuffled order: faults that only show when tests share a process (state left behind by an
# earlier test, a test that leans on one that ran before it, a pointer to a freed object) are
# caught here, where ctest's one process per test hides them. The seed of the order is in each
# program's log ("Randomizing tests' orders with a seed of N"); GTEST_RANDOM_SEED=N replays it.
# JOBS sets the build's parallelism (default: the number of cores); ASAN_BUILD the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ASAN_BUILD:-build-asan}
jobs=${JOBS:-$(nproc)}

# Tests known to fail under the sanitizers for a fault that is being mended elsewhere, as
# "program:Suite.Test" (gtest patterns allowed). Keep this empty once those fixes are in.
excluded=(
)

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DPETNEST_BENCH=OFF \
  ${ASAN_CMAKE_FLAGS:-} >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export PETNEST_ASSETS=$PWD/assets

status=0
shopt -s nullglob
for program in "$build"/tests/tests_*; do
  [[ -f $program && -x $program ]] || continue
  name=$(basename "$program")
  filter=""
  for entry in "${excluded[@]}"; do
    [[ ${entry%%:*} == "$name" ]] && filter+="${filter:+:}${entry#*:}"
  done
  args=(--gtest_shuffle ${GTEST_RANDOM_SEED:+--gtest_random_seed=$GTEST_RANDOM_SEED})
  [[ -n $filter ]] && args+=(--gtest_filter="-$filter")
  log="$build/$name.log"
  echo "sanitized run: $name${filter:+ (excluding $filter)}"
  if ! "$program" "${args[@]}" >"$log" 2>&1; then
    grep -E "ERROR: (Address|Leak)Sanitizer|runtime error|SUMMARY|\[  FAILED  \]|Randomizing" "$log" | head -40 || true
    echo "sanitized run of $name failed (full output: $log)"
    status=1
  fi
done
exit $status
