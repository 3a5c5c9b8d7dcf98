#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Fails on any crash or sanitizer report. FUZZ_SECONDS sets the time per target.
# The targets run side by side (as many at once as there are cores), so the wall time stays
# near FUZZ_SECONDS on a two-core machine.
# Each target starts from its checked-in corpus (tests/fuzz/corpus/<target>), the hand-made
# seeds and the inputs earlier runs found (build-fuzz/corpus/<target>); new inputs go only to
# the build folder, so a test run leaves the checkout as it was.
#   tools/run-fuzz.sh --keep   after a clean run, also merge the small inputs that reach new
#                              code into the checked-in corpus (then commit the new files)
set -euo pipefail
cd "$(dirname "$0")/.."
keep=0
case ${1:-} in
  --keep) keep=1 ;;
  "") ;;
  *) echo "usage: tools/run-fuzz.sh [--keep]" >&2; exit 2 ;;
esac
shopt -s nullglob
targets=(tests/fuzz/*_fuzz.cpp)
[[ ${#targets[@]} -eq 0 ]] && exit 0
seconds=${FUZZ_SECONDS:-60}
max_kept=4096  # bytes: the largest input merged into the checked-in corpus
cores=$(nproc)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPETNEST_FUZZ=ON \
  -DPETNEST_TESTS=OFF -DPETNEST_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target fuzzers -j "${JOBS:-$cores}"

run() {
  local name=$1 work=build-fuzz/corpus/$1 kept=tests/fuzz/corpus/$1 read=()
  mkdir -p "$work"
  [[ -d $kept ]] && read+=("$kept")
  [[ -d tests/fuzz/seeds/$name ]] && read+=(tests/fuzz/seeds/"$name")
  # New inputs go to the first folder (the scratch one); the others are only read.
  build-fuzz/fuzz/"$name" -max_total_time="$seconds" -print_final_stats=0 \
    -artifact_prefix=build-fuzz/"$name"- "$work" "${read[@]}" >build-fuzz/"$name".log 2>&1 || return 1
  ((keep)) || return 0
  mkdir -p "$kept"
  # Only small inputs that add coverage to the kept corpus join it (the large saves stay
  # seeds), so the checked-in corpus stays a few hundred KB.
  local small=build-fuzz/small/$name
  rm -rf "$small" && mkdir -p "$small"
  find "$work" -type f -size -$((max_kept + 1))c -exec cp {} "$small"/ \;
  build-fuzz/fuzz/"$name" -merge=1 "$kept" "$small" >>build-fuzz/"$name".log 2>&1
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
