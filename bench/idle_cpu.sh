#!/usr/bin/env bash
# How much of one core `sixtyfour-play` takes while nobody touches it, in the language menu and on
# the board: on a private Xvfb display, with xdotool typing the language digit. The CPU time is the
# process's own (user + system, from /proc) over a stretch of wall time.
# Usage: bench/idle_cpu.sh PLAY_PROGRAM DATA_FOLDER [SECONDS]
set -euo pipefail
play=${1:?the sixtyfour-play program}
root=${2:?the data folder}
seconds=${3:-10}
work=$(mktemp -d)
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../scripts/lib/private_display.sh"
start_private_display "$work" 1280x1024x24

# CPU time of process $1 so far, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Percent of a core process $1 uses over $seconds.
share() {
  local before after
  before=$(ticks "$1")
  sleep "$seconds"
  after=$(ticks "$1")
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

"$play" --no-settings --root "$root" --pgn "$work/games" --shots "$work" >"$work/log" 2>&1 &
game=$!
sleep 4  # the title and the advert, then the language menu waits
echo "idle in the language menu: $(share "$game") % of a core"
window=$(xdotool search --sync --name "Sixty-Four" | head -n 1)
xdotool windowfocus --sync "$window" key 1
sleep 2
echo "idle on the board:         $(share "$game") % of a core"
