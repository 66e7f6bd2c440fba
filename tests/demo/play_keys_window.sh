#!/usr/bin/env bash
# play_keys_window.sh PLAY ROOT: a chess game played from the keyboard alone in the window on a
# private Xvfb display, driven with xdotool against a scripted engine: the language by its digit, a
# refused typed move whose message Enter answers, the typed move seen in the window's title, moves
# in coordinates and SAN to a mate, the result answered with Enter, Ctrl+N and Enter for a new game;
# the game's PGN file holds the moves. Skipped (77) without Xvfb or xdotool.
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
fail() { echo "$1"; cat "$work/log"; exit 1; }

# The engine's replies in turn: 1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7#.
cat >"$work/engine" <<'SCRIPT'
#!/usr/bin/env bash
replies=(e7e5 b8c6 g8f6 a7a6)
while read -r line; do
  case $line in
    uci) echo "id name Scripted"; echo uciok ;;
    isready) echo readyok ;;
    go*) echo "bestmove ${replies[0]}"; replies=("${replies[@]:1}") ;;
    quit) exit 0 ;;
  esac
done
SCRIPT
chmod +x "$work/engine"

source "$(dirname "$0")/../../scripts/lib/private_display.sh"
start_private_display "$work" 1024x768x24
export XDG_CONFIG_HOME="$work/config"  # the user's own settings stay untouched

mkdir "$work/games"
"$play" --engine "$work/engine" --pgn "$work/games" --root "$root" --scale 1 --shots "$work" >"$work/log" 2>&1 &
game=$!
window=$(xdotool search --sync --name "Sixty-Four" | head -n 1)
xdotool windowfocus --sync "$window"
sleep 4                      # the title and the advert; the language menu waits
xdotool key 1
sleep 1.5
xdotool type --delay 60 "e2e5"
sleep 0.3
case $(xdotool getwindowname "$window") in *"typed: e2e5"*) ;; *) fail "the typed move is not in the title" ;; esac
xdotool key Return
sleep 1                      # the message that the pawn does not move that way
xdotool key Return
sleep 0.5
for move in e2e4 Bc4 Qh5 Qxf7; do
  xdotool type --delay 60 "$move"
  xdotool key Return
  sleep 2.5                  # the slide, the engine's reply and its slide
done
xdotool key Return           # White won
sleep 0.5
xdotool key ctrl+n
sleep 0.5
xdotool key Return           # yes, a new game
sleep 1
record=$(cat "$work"/games/*.pgn 2>/dev/null) || fail "no game was recorded"
[[ $record == *"1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0"* ]] || fail "the record is not the game typed: $record"
# The new game is the second file: its moves are not played yet, so none is written.
[ "$(ls "$work/games" | wc -l)" -eq 1 ] || fail "more than one game recorded: $(ls "$work/games")"
kill -0 "$game" 2>/dev/null || fail "the game ended before it was closed"
xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Ctrl+Q did not close the window"
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
