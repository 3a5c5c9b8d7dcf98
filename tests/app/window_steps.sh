# Steps shared by the window tests' play scripts (sourced; $work holds the game's log).
fail() { echo "FAIL: $*"; echo "--- game log"; grep -v '^ALSA' "$work/log" 2>/dev/null | tail -n 40; exit 1; }
# Waits up to $1 tenths of a second for the command after it to succeed.
within() { local n=$1; shift; for ((i = 0; i < n; i++)); do "$@" && return 0; sleep 0.1; done; return 1; }
# Sets $wid to the window of process $1.
window_of() { wid=$(xdotool search --pid "$1" 2>/dev/null | head -1); [[ -n $wid ]]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
