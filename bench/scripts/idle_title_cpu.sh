#!/bin/bash
# CPU of the idle title screen in the window under Xvfb: build/desktop/brimwash --screen 1365x768
# left alone, its user and system time over SECONDS once it has settled, as a share of one core;
# then the same with the window minimised (xdotool windowminimize, an iconify request with no
# window manager to take it, which the window acts on itself; scripts/setup installs xdotool).
#   bench/scripts/idle_title_cpu.sh build [SECONDS] [SETTLE]
build=${1:-build}
seconds=${2:-10}
settle=${3:-3}
source "$(dirname "$0")/virtual_display.sh"
start_display 1920x1080x24 || exit 1
data=$(mktemp -d)
SDL_AUDIODRIVER=dummy "$build/desktop/brimwash" --screen 1365x768 --data "$data" >/dev/null 2>&1 &
game=$!
# Fields 14 and 15 of /proc/PID/stat, in clock ticks; the name in field 2 holds no spaces here.
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
# The share of one core the game took over the next SECONDS: "LABEL: N % ...".
measure() {
  local before after
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  awk -v label="$1" -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "%s: %.1f %% of one core (%d ticks in %d s)\n", label, 100 * t / hz / s, t, s }'
}
sleep "$settle"
measure "idle title CPU"
if command -v xdotool >/dev/null; then
  window=$(xdotool search --sync --pid "$game" --name Brimwash | head -1)
  xdotool windowminimize "$window"
  sleep 1
  state=$(xwininfo -id "$window" 2>/dev/null | awk '/Map State/ { print $3 }')
  measure "idle title CPU, minimised (${state:-map state unknown})"
else
  echo "idle title CPU, minimised: not measured (no xdotool)"
fi
kill "$game"
wait "$game" 2>/dev/null
rm -rf "$data"
