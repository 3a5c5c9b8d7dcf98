#!/usr/bin/env bash
# The real game in a real window (on a virtual X display): starts, plays a second, writes a
# screenshot of the window and exits cleanly. glibc's heap checks are on so a corrupted heap
# or a double free ends the run instead of passing unseen.
game=$1
source "$(dirname "$0")/window_test.sh"
export MALLOC_CHECK_=3 MALLOC_PERTURB_=165
on_display 800x1000 \
  "$game" --data-dir "$work/data" --seconds 1.5 --screenshot "$work/window.png" >"$work/log" 2>&1 || {
  cat "$work/log"
  echo "the game did not run cleanly in a window"
  exit 1
}
[[ -s "$work/window.png" ]] || { echo "no window screenshot written"; exit 1; }
