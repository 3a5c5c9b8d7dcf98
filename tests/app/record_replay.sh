#!/usr/bin/env bash
# A player's session in a real window on a virtual X display, driven through the X server
# (xdotool: clicks, a drag, the wheel, keys) and recorded with --record; then the recording
# replayed headless with --script on a fresh data folder ends in the very same state, byte for
# byte. The recorded run picks its own clock and seed and writes them into the script.
# A missing tool fails the test: it is installed by tools/install-deps.sh.
game=$1
closer=$2
source "$(dirname "$0")/window_test.sh" xdotool cmp
need_program "game binary" "$game"

cat >"$work/play.sh" <<'PLAY'
set -uo pipefail
game=$1 closer=$2 work=$3 steps=$4
source "$steps"
# Design point (x, y) from the top left: the 450 x 800 window shows the design at 0.6.
at() { echo $(($1 * 6 / 10)) $(($2 * 6 / 10)); }
click() { xdotool mousemove --window "$wid" $(at "$1" "$2") click 1; sleep 0.3; }

cd "$work"
"$game" --window 450x800 --data-dir "$work/recorded" --record session.txt --seconds 180 \
  >"$work/log" 2>&1 &
pid=$!
within 200 window_of "$pid" || fail "no game window"
within 200 test -s "$work/recorded/timejm.json" || fail "the game never started"
sleep 4  # the loading screen gives way to the main view
xdotool windowfocus --sync "$wid" 2>/dev/null || true
click 375 867    # the first-run car note: 出发
sleep 9          # the car brings the two starter boxes
click 375 1049   # the first box opens into a pet
sleep 0.7
click 105 904    # placed in the first nest
sleep 0.7
click 185 1049
sleep 0.7
click 285 904
sleep 0.7
# A slow drag of the strip, the wheel on it, and the arrow keys.
xdotool mousemove --window "$wid" $(at 375 600) mousedown 1
for x in 400 450 500 550 600; do xdotool mousemove --window "$wid" $(at "$x" 600); sleep 0.05; done
xdotool mouseup 1
sleep 0.5
xdotool mousemove --window "$wid" $(at 375 500) click 4 click 4 click 5
sleep 0.5
xdotool key Right
sleep 0.3
xdotool keydown Left; sleep 0.4; xdotool keyup Left
sleep 1
"$closer" "$wid" || fail "could not send the close request"
within 100 ended "$pid" || fail "the game did not end on the close request"
wait "$pid" || fail "the recorded run ended with $?"
[[ -s session.txt.state.json ]] || fail "the recorded run wrote no end state"
grep -q '"pet_key": \[$' session.txt.state.json && ! grep -q '"pet_key": \[\]' session.txt.state.json ||
  fail "the clicks placed no pet (a machine too busy for the waits here?): $(cat session.txt)"
for step in '^start-clock ' '^seed ' '^down ' '^move ' '^up ' '^wheel ' '^keydown Right' \
  '^keyup Left' '^state session.txt.replay.json'; do
  grep -q "$step" session.txt || { cat session.txt; fail "the recording has no step $step"; }
done
PLAY

on_display 800x1000 bash "$work/play.sh" "$game" "$closer" "$work" "$(dirname "$0")/window_steps.sh"
cd "$work"
if ! "$game" --script session.txt --data-dir "$work/replayed" >"$work/replay.log" 2>&1; then
  echo "FAIL: the replay did not play through"; tail -n 20 "$work/replay.log"; exit 1
fi
if ! cmp -s session.txt.state.json session.txt.replay.json; then
  echo "FAIL: the replay ended in another state"
  diff session.txt.state.json session.txt.replay.json | head -n 40
  echo "--- the recording"; cat session.txt
  exit 1
fi
echo "record and replay: $(grep -cv '^#' session.txt) steps, the same end state"
