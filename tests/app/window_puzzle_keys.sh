#!/usr/bin/env bash
# The answer puzzles at a real keyboard: the game in a window on a virtual X display opens
# level 1014 and then 1066 by its script, while xdotool types into the window as a player
# would: "016", three Backspaces, "16" and Return (a digit arrives from X both as a key and as
# typed text, and must type once), then the four characters of 1066 as typed text. The
# script's own checks read what the levels show.
# A missing tool fails the test: it is installed by tools/install-deps.sh.
set -euo pipefail
game=$1
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (run tools/install-deps.sh)"; exit 1; }
done
[[ -x $game ]] || { echo "FAIL: no game binary at $game"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/keys.txt" <<'SCRIPT'
until GameView 20
event open_naodong 1014
wait 0.5
screenshot ready1.png
wait 8
expect-text GK1014/txt_da "16"
until TurntableItemDialog/Panel/box/btn_linqu 3
wait 1.5
tap TurntableItemDialog/Panel/box/btn_linqu
wait 1
event open_naodong 1066
wait 0.5
screenshot ready2.png
wait 8
expect-text GK1066/cells/c1 "不"
expect-text GK1066/cells/c4 "栗"
quit
SCRIPT

cat >"$work/play.sh" <<'PLAY'
set -uo pipefail
game=$1 work=$2
fail() { echo "FAIL: $*"; echo "--- game log"; grep -v '^ALSA' "$work/log" | tail -n 20; exit 1; }
within() { local n=$1; shift; for ((i = 0; i < n; i++)); do "$@" && return 0; sleep 0.1; done; return 1; }
window_of() { wid=$(xdotool search --pid "$1" 2>/dev/null | head -1); [[ -n $wid ]]; }
cd "$work"
"$game" --window 450x800 --data-dir "$work/data" --script keys.txt --clock 1750000000 --seed 1 \
  >"$work/log" 2>&1 &
pid=$!
within 200 window_of "$pid" || fail "no game window"
# The script marks each level's opening with a picture.
within 300 test -s ready1.png || fail "level 1014 never opened"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool type --delay 100 "016"
xdotool key --delay 100 BackSpace BackSpace BackSpace
xdotool type --delay 100 "16"
xdotool key Return
within 300 test -s ready2.png || fail "level 1066 never opened"
xdotool type --delay 150 "不寒而栗"
wait "$pid" || fail "the script's checks failed"
echo "window puzzle keys: digits, Backspace, Return and typed characters reach the levels"
PLAY

xvfb-run -a -s "-screen 0 800x1000x24" bash "$work/play.sh" "$game" "$work"
