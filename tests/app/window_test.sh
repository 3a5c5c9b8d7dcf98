# The start every window test shares (sourced first, with the tools the test needs besides
# xvfb-run):   source "$(dirname "$0")/window_test.sh" xdotool
# Strict mode; a missing tool fails the test (tools/install-deps.sh installs them); $work is a
# fresh folder, removed at exit unless KEEP_WORK is set; on_display runs a command on a
# virtual X display.
set -euo pipefail
for tool in xvfb-run "$@"; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (run tools/install-deps.sh)"; exit 1; }
done
# Fails the test unless $2 is an executable program; $1 names it in the message.
need_program() { [[ -x $2 ]] || { echo "FAIL: no $1 at $2"; exit 1; }; }
work=$(mktemp -d)
trap '[[ -n ${KEEP_WORK:-} ]] || rm -rf "$work"' EXIT
# on_display WxH COMMAND...: runs COMMAND on a virtual X display of that size.
on_display() {
  local size=$1
  shift
  xvfb-run -a -s "-screen 0 ${size}x24" "$@"
}
