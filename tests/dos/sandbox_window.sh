#!/usr/bin/env bash
# sandbox_window.sh PLAY ROOT: the playable DOS host in the window on a private Xvfb display, driven
# with xdotool: English from the language menu, a knight carried off its square (the window's
# pictures before and after differ there), then Game, Quit from the bar and yes: the program ends
# by itself with status 0. Skipped (77) without Xvfb or xdotool.
set -euo pipefail
play=$1 root=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77
work=$(mktemp -d)
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../scripts/lib/private_display.sh"
start_private_display "$work" 1024x768x24
export XDG_CONFIG_HOME="$work/config"  # the user's own settings stay untouched

"$play" --root "$root" --scale 1 --no-aspect --shots "$work" --dos SANDBOX.COM >"$work/log" 2>&1 &
game=$!
window=$(xdotool search --sync --name "Sixty-Four" | head -n 1)
xdotool windowfocus --sync "$window"
sleep 4                                  # the title and the advert; the language menu waits
xdotool key 1
sleep 1.5
# The board with the pointer out of the way in the bottom right corner (296, 183), then the
# pointer onto the knight on b1 at (63, 127) (the hot spot 7 pixels right), by a way that keeps off
# the top line, where the bar would open however long the program takes to look.
xdotool mousemove_relative -- 1000 1000
sleep 0.5
xdotool key F12
sleep 0.3
xdotool mousemove_relative -- -233 -56
sleep 0.3
xdotool mousedown 1
sleep 0.3
for _ in 1 2 3 4; do xdotool mousemove_relative -- 20 -8; sleep 0.1; done
sleep 0.3
xdotool mouseup 1
sleep 0.5
xdotool mousemove_relative -- 1000 1000
sleep 0.3
xdotool key F12
sleep 0.5
# The knight's square before and after.
square() { pngtopnm "$1" | pnmcut -left 58 -top 110 -width 26 -height 26; }
if cmp -s <(square "$work/sixtyfour-001.png") <(square "$work/sixtyfour-002.png"); then
  echo "the knight did not move"; cat "$work/log"; exit 1
fi
# Game, Quit from the bar, and yes.
xdotool mousemove_relative -- -1000 -1000
sleep 0.5
xdotool mousemove_relative -- 0 40
sleep 0.3
xdotool click 1
sleep 1
xdotool key 1
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then echo "Game, Quit did not end the program"; cat "$work/log"; exit 1; fi
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; cat "$work/log"; exit 1; }
