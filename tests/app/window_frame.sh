#!/usr/bin/env bash
# The game's window frame on a virtual X display: it carries the game's icon and asks for a
# minimum size, and the size and place the player leaves it at come back at the next start.
# A missing tool fails the test: it is installed by tools/install-deps.sh.
game=$1
closer=$2
source "$(dirname "$0")/window_test.sh" xdotool xprop

cat >"$work/play.sh" <<'PLAY'
set -uo pipefail
game=$1 closer=$2 work=$3 steps=$4
source "$steps"
geometry() { xdotool getwindowgeometry "$wid" | tr -d ' ' | sed -n 's/^Position:\([0-9,-]*\).*/\1/p; s/^Geometry:\(.*\)/\1/p' | paste -sd' '; }
close_game() {
  "$closer" "$wid" || fail "could not send the close request"
  within 100 ended "$1" || fail "the game did not end on a close request"
  wait "$1" || fail "the game ended with $?"
}

"$game" --data-dir "$work/data" --window 450x800 --seconds 120 >"$work/log" 2>&1 &
pid=$!
within 200 window_of "$pid" || fail "no game window"
has_icon() { xprop -id "$wid" _NET_WM_ICON | head -n 1 | grep -q 'Icon (128 x 128)'; }
has_minimum() { xprop -id "$wid" WM_NORMAL_HINTS | grep -q 'minimum size: 270 by 480'; }
within 50 has_icon || fail "no 128 x 128 icon: $(xprop -id "$wid" _NET_WM_ICON | head -n 1)"
within 50 has_minimum || fail "no minimum size asked: $(xprop -id "$wid" WM_NORMAL_HINTS)"

# The player moves and resizes the window, then closes it.
xdotool windowsize "$wid" 500 900
xdotool windowmove "$wid" 30 40
within 50 bash -c "[[ \"\$(xdotool getwindowgeometry $wid | grep -c '30,40\|500x900')\" == 2 ]]" ||
  fail "the window did not take the new place: $(geometry)"
sleep 0.3
close_game "$pid"
grep -q '"width": 500' "$work/data/player_settings.json" || fail "size not kept: $(cat "$work/data/player_settings.json")"

# The next start opens where the last one was left.
"$game" --data-dir "$work/data" --seconds 120 >"$work/log" 2>&1 &
pid=$!
within 200 window_of "$pid" || fail "no game window on the second start"
opened_where_left() { [[ $(geometry) == "30,40 500x900" ]]; }
within 50 opened_where_left || fail "the window opened at $(geometry), not at 30,40 500x900"
close_game "$pid"
echo "window frame: icon, minimum size, size and place kept"
PLAY

on_display 1000x1000 bash "$work/play.sh" "$game" "$closer" "$work" "$(dirname "$0")/window_steps.sh"
