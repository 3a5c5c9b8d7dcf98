#!/usr/bin/env bash
# Plays one script with the real game, headless, on a fresh data folder in a scratch
# directory (files the script writes land there), with a fixed clock and seed (unless it is a
# recorded session, which names its own), and checks
# its outcome. A script states what it expects in comment lines of its own:
#   # expect-exit: N          exit status (default 0)
#   # expect-stderr: TEXT     standard error holds TEXT
#   # expect-no-start         the game never started (nothing logged, no data folder made)
#   # expect-file: NAME       the run wrote NAME (in the scratch directory)
#   # args: ...               more command-line arguments
#   # needs-display           run on a virtual X display (xvfb-run; missing is a failure)
#   # restart: NAME CLOCK     then play NAME (a file next to the script) on the same data
#                             folder with the clock at CLOCK: the game started again; it
#                             must exit 0
set -uo pipefail
game=$1
script=$2
name=$(basename "$script")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

want_exit=$(sed -n 's/^# expect-exit: *//p' "$script" | head -n1)
want_exit=${want_exit:-0}
extra=$(sed -n 's/^# args: *//p' "$script" | head -n1)

# A recorded session names its own clock and seed (start-clock, seed): those are the run's.
fixed=(--clock 1750000000 --seed 1)
if grep -qE '^(start-clock|seed) ' "$script"; then fixed=(); fi

runner=()
if grep -q '^# needs-display' "$script"; then
  command -v xvfb-run >/dev/null || { echo "$name: needs xvfb-run (tools/install-deps.sh)"; exit 1; }
  runner=(xvfb-run -a -s "-screen 0 800x1000x24")
fi

cp "$script" "$work/$name"
cd "$work"
# shellcheck disable=SC2086
"${runner[@]}" "$game" --script "$name" --data-dir "$work/data" "${fixed[@]}" $extra \
  >"$work/stdout" 2>"$work/stderr"
status=$?

fail() {
  echo "$name: $1"
  echo "--- stderr:"; cat "$work/stderr"
  echo "--- stdout (last lines):"; tail -n 20 "$work/stdout"
  exit 1
}

# A sanitizer build's report is a failure even where the script expects exit 1.
if grep -qE 'ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer' "$work/stderr"; then
  fail "a sanitizer reported a fault"
fi
[[ $status == "$want_exit" ]] || fail "exit status $status, wanted $want_exit"
while IFS= read -r text; do
  grep -qF -- "$text" "$work/stderr" || fail "standard error lacks: $text"
done < <(sed -n 's/^# expect-stderr: *//p' "$script")
if grep -q '^# expect-no-start' "$script"; then
  [[ ! -s "$work/stdout" ]] || fail "the game started (it printed)"
  [[ ! -e "$work/data" ]] || fail "the game started (it made the data folder)"
fi
while IFS= read -r file; do
  [[ -s "$work/$file" ]] || fail "no file $file written"
done < <(sed -n 's/^# expect-file: *//p' "$script")

restart=$(sed -n 's/^# restart: *//p' "$script" | head -n1)
if [[ -n $restart ]]; then
  read -r next clock <<<"$restart"
  # Only a plain file name next to the script, and a number for the clock.
  [[ $next =~ ^[A-Za-z0-9._-]+$ && $clock =~ ^[0-9]+$ ]] || fail "bad restart line: $restart"
  cp "$(dirname "$script")/$next" "$work/$next" || fail "no restart script $next"
  # shellcheck disable=SC2086
  "${runner[@]}" "$game" --script "$next" --data-dir "$work/data" --clock "$clock" --seed 1 $extra \
    >"$work/stdout" 2>"$work/stderr"
  status=$?
  [[ $status == 0 ]] || fail "restart $next: exit status $status, wanted 0"
fi
exit 0
