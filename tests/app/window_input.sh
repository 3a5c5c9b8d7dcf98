#!/usr/bin/env bash
# The real game in a real window on a virtual X display, driven through the X server as a
# player's mouse and window manager would drive it:
#   1. a click on the loading screen's retry button makes the game try the download again;
#   2. a close request (the window manager's close button) saves the game and ends it with 0;
#   3. SIGTERM to a windowed game does the same.
# A missing tool fails the test: it is installed by tools/install-deps.sh.
game=$1
closer=$2
source "$(dirname "$0")/window_test.sh" xdotool
need_program "game binary" "$game"
need_program "window closer" "$closer"

cat >"$work/play.sh" <<'PLAY'
set -uo pipefail
game=$1 closer=$2 work=$3 steps=$4
source "$steps"
failures() { grep -c '资源加载失败' "$work/log" || true; }
has_failures() { [[ $(failures) -ge $1 ]]; }
# The game $1 ends with 0 and writes its time save in $2 after the marker file $3.
ends_saved() {
  within 100 ended "$1" || fail "the game did not end on $4"
  wait "$1"
  local rc=$?
  [[ $rc -eq 0 ]] || fail "the game ended with $rc on $4"
  [[ -n $(find "$2" -name timejm.json -newer "$3") ]] || fail "the game did not save on $4"
}

# The asset server does not answer, so the loading screen stays with its retry alert.
"$game" --platform Douyin --asset-server http://127.0.0.1:9/ --data-dir "$work/data" \
  --window 450x800 --seconds 120 --verbose >"$work/log" 2>&1 &
pid=$!
within 200 window_of "$pid" || fail "no game window"
within 200 has_failures 1 || fail "the first download never failed"
sleep 1
[[ $(failures) -eq 1 ]] || fail "the game retried by itself"
# The retry button: design point (375, 737) from the top left; the window shows the
# 750 x 1334 design at 0.6.
xdotool mousemove --window "$wid" 225 442 click 1
within 100 has_failures 2 || fail "the click on the retry button did nothing"

touch "$work/before-close"
sleep 0.05
"$closer" "$wid" || fail "could not send the close request"
ends_saved "$pid" "$work/data" "$work/before-close" "a close request"

# A windowed game ends on SIGTERM the same way.
"$game" --data-dir "$work/data2" --window 450x800 --seconds 120 >"$work/log" 2>&1 &
pid=$!
within 200 window_of "$pid" || fail "no game window on the second run"
within 100 test -s "$work/data2/timejm.json" || fail "no heartbeat on the second run"
touch "$work/before-term"
sleep 0.5
kill -TERM "$pid"
ends_saved "$pid" "$work/data2" "$work/before-term" "SIGTERM"
echo "window input: click, close request and SIGTERM handled"
PLAY

on_display 800x1000 bash "$work/play.sh" "$game" "$closer" "$work" "$(dirname "$0")/window_steps.sh"
