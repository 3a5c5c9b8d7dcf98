#!/usr/bin/env bash
# The answer puzzles at a real keyboard: the game in a window on a virtual X display opens
# level 1014 and then 1066 by its script, while xdotool types into the window as a player
# would: "016", three Backspaces, "16" and Return (a digit arrives from X both as a key and as
# typed text, and must type once), then the four characters of 1066 as typed text. The
# script's own checks read what the levels show.
# A missing tool fails the test: it is installed by tools/install-deps.sh.
game=$1
source "$(dirname "$0")/window_test.sh" xdotool
need_program "game binary" "$game"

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
game=$1 work=$2 steps=$3
source "$steps"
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

on_display 800x1000 bash "$work/play.sh" "$game" "$work" "$(dirname "$0")/window_steps.sh"
