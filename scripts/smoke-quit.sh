#!/usr/bin/env bash
# Starts wordloom on a virtual X display and waits for its document window; starts it a second
# time with a document, which must hand the document to the first and end at once; then presses
# Ctrl+Q and checks that the program ends with status 0.
# Usage: scripts/smoke-quit.sh [path/to/wordloom]
set -euo pipefail
program="${1:-build/app/wordloom}"
if [ -z "${WL_SMOKE_INNER:-}" ]; then
  export WL_SMOKE_INNER=1
  exec xvfb-run -a "$0" "$program"
fi
# A configuration and runtime folder of its own, so a running Wordloom of the user is not asked.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
"$program" &
pid=$!
window=""
for _ in $(seq 1 100); do
  window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "smoke-quit: no window appeared" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
echo "smoke-quit: window $(xdotool getwindowname "$window")"

here="$(cd "$(dirname "$0")/.." && pwd)"
cp "$here/resources/Wordloom New.wlz" "$scratch/Handed Over.wlz"
timeout 10 "$program" "$scratch/Handed Over.wlz"
if ! timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name "Handed Over" >/dev/null; then
  echo "smoke-quit: the second start's document did not open in the first" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
echo "smoke-quit: the second start handed its document over"
window="$(xdotool search --all --onlyvisible --pid "$pid" --name "Handed Over" | head -n1)"
# Without a window manager there is nothing to activate a window: give it the focus, then type
# into the focus (an event sent to a window id is refused by some servers).
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key ctrl+q
status=0
wait "$pid" || status=$?
echo "smoke-quit: exit status $status"
exit "$status"
