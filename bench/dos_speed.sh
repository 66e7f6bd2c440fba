#!/usr/bin/env bash
# dos_speed.sh SIXTYFOUR ROOT [RUNS] [REPEATS]: the processor's instructions per second of wall time
# (SPIN.COM runs a known number of them), then on each adapter the real-time factor (virtual time
# over wall time, start to exit) of the conformance host and of the session-script host making the
# same calls, on one timeline: the moments at which the script host gives its input, taken from a
# run of it, are the conformance host's input, so both wait for the same input and last about the
# same virtual time. Each process goes through the calls REPEATS times (REPEAT.COM runs the host
# again, the script is repeated), so that starting the process counts little; the median of RUNS
# processes, with the slowest and the fastest, and of the ratio of the two factors run by run.
set -euo pipefail
sixtyfour=$(realpath "$1") root=$(realpath "$2") runs=${3:-7} repeats=${4:-10}  # the script host runs in a folder of its own
tests=$(cd "$(dirname "$0")/../tests/dos" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { echo "${EPOCHREALTIME/./}"; }  # microseconds

begin=$(now)
spun=$("$sixtyfour" dos --root "$root" --limit 600 SPIN.COM)
end=$(now)
awk -v n="${spun%% *}" -v us=$((end - begin)) \
  'BEGIN { printf "processor: %.1f M instructions per second of wall time\n", n / us }'

# Prints "median (min .. max)" of the numbers, one a line on standard input.
summary() { sort -g | awk '{ f[NR] = $1 } END { printf "%.3g (%.3g .. %.3g)", f[int((NR + 1) / 2)], f[1], f[NR] }'; }

for _ in $(seq "$repeats"); do grep -v '^#' "$tests/conform_calls.script"; done >"$work/calls.script"
echo time >>"$work/calls.script"
for adapter in ega cga; do
  # The script host's input moments: the virtual time before each `at` line, plus its offset.
  awk '$1 == "at" { print "time" } { print }' "$work/calls.script" >"$work/timed.script"
  (cd "$work" && "$sixtyfour" run timed.script --adapter "$adapter" --root "$root") | sed -n 's/^time: \([0-9]*\) ms$/\1/p' |
    head -n -1 | paste - <(grep '^at ' "$work/calls.script") |
    awk '{ printf "at +%d", $1 + substr($3, 2); for (i = 4; i <= NF; i++) printf " %s", $i; print "" }' >"$work/input.script"
  : >"$work/dos" ; : >"$work/script" ; : >"$work/ratio"
  for _ in $(seq "$runs"); do
    begin=$(now)
    "$sixtyfour" dos --adapter "$adapter" --root "$root" --limit 3600 --script "$work/input.script" \
      REPEAT.COM "$repeats" CONFORM.COM >"$work/out"
    end=$(now)
    passed=$(tr -d '\r' <"$work/out" | grep -cx "33 services, all registers, flags and stacks as left" || true)
    [ "$passed" -eq "$repeats" ] || { echo "the conformance host failed on $adapter:"; cat "$work/out"; exit 1; }
    dos=$(tr -d '\r' <"$work/out" | sed -n 's/^timer ticks counted by the BIOS: //p' |
          awk -v us=$((end - begin)) '{ t += $1 } END { print t * 65536 / 1193182 * 1e6 / us }')
    begin=$(now)
    ms=$( (cd "$work" && "$sixtyfour" run calls.script --adapter "$adapter" --root "$root") | sed -n 's/^time: \([0-9]*\) ms$/\1/p')
    end=$(now)
    script=$(awk -v ms="$ms" -v us=$((end - begin)) 'BEGIN { print ms * 1000 / us }')
    echo "$dos" >>"$work/dos"; echo "$script" >>"$work/script"
    awk -v d="$dos" -v s="$script" 'BEGIN { print d / s }' >>"$work/ratio"
  done
  virtual=$(awk -v ms="$ms" -v r="$repeats" 'BEGIN { printf "%.2f", ms / r / 1000 }')
  echo "$adapter, $repeats x $virtual s of virtual time a process: conformance host $(summary <"$work/dos") x real time," \
       "the script host's same calls $(summary <"$work/script"), the first over the second $(summary <"$work/ratio")"
done
