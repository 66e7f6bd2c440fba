#!/usr/bin/env bash
# conform.sh SIXTYFOUR ROOT ADAPTER [--tick-storm]: the conformance host with its input
# (conform.script) on ADAPTER; passes when the host ends with 0, every check holding. A tick at
# every interrupt point makes the services many times longer in virtual time (the driver's work
# runs with interrupts enabled, and every step of it serves a tick), so under the storm the input's
# moments are spread out in step: each press then still comes after the host waits for it, and
# each hold outlasts the service it feeds.
set -euo pipefail
sixtyfour=$1 root=$2 adapter=$3 storm=${4:-}
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stretch=1 flags=()
if [ "$storm" = --tick-storm ]; then stretch=20 flags=(--tick-storm); fi
awk -v k="$stretch" '$1 == "at" && $2 ~ /^\+[0-9]+$/ { $2 = "+" substr($2, 2) * k } { print }' \
  "$tests/conform.script" >"$work/input.script"
"$sixtyfour" dos --adapter "$adapter" --root "$root" --limit $((60 * stretch)) "${flags[@]}" \
  --script "$work/input.script" CONFORM.COM >"$work/out" || { cat "$work/out"; exit 1; }
tr -d '\r' <"$work/out" | grep -qx "33 services, all registers, flags and stacks as left" || { cat "$work/out"; exit 1; }
