#!/usr/bin/env bash
# dos_speed.sh SIXTYFOUR ROOT [RUNS]: the processor's instructions per second of wall time (SPIN.COM
# runs a known number of them), then on each adapter the conformance host's real-time factor
# (virtual time over wall time, start to exit: the median of RUNS runs with the slowest and
# fastest) beside that of the session-script host making the same calls.
set -euo pipefail
sixtyfour=$(realpath "$1") root=$(realpath "$2") runs=${3:-5}  # the script host runs in a folder of its own
tests=$(cd "$(dirname "$0")/../tests/dos" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { echo "${EPOCHREALTIME/./}"; }  # microseconds

begin=$(now)
spun=$("$sixtyfour" dos --root "$root" --limit 600 SPIN.COM)
end=$(now)
awk -v n="${spun%% *}" -v us=$((end - begin)) \
  'BEGIN { printf "processor: %.1f M instructions per second of wall time\n", n / us }'

# Prints "median (min slowest, max fastest)" of the factors, one a line on standard input.
summary() { sort -g | awk '{ f[NR] = $1 } END { printf "%.1f x real time (%.1f .. %.1f)", f[int((NR + 1) / 2)], f[1], f[NR] }'; }

{ cat "$tests/conform_calls.script"; echo time; } >"$work/calls.script"
for adapter in ega cga; do
  for _ in $(seq "$runs"); do
    begin=$(now)
    ticks=$("$sixtyfour" dos CONFORM.COM --adapter "$adapter" --root "$root" --script "$tests/conform.script" |
            tr -d '\r' | sed -n 's/^timer ticks counted by the BIOS: //p')
    end=$(now)
    awk -v t="$ticks" -v us=$((end - begin)) 'BEGIN { print t * 65536 / 1193182 * 1e6 / us }' >>"$work/dos_$adapter"
    begin=$(now)
    ms=$( (cd "$work" && "$sixtyfour" run calls.script --adapter "$adapter" --root "$root") | sed -n 's/^time: \([0-9]*\) ms$/\1/p')
    end=$(now)
    awk -v ms="$ms" -v us=$((end - begin)) 'BEGIN { print ms * 1000 / us }' >>"$work/script_$adapter"
  done
  echo "conformance host, $adapter: $(summary <"$work/dos_$adapter"); the script host's same calls: $(summary <"$work/script_$adapter")"
done
