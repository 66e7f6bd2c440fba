#!/usr/bin/env bash
# scene_equal.sh SIXTYFOUR ROOT ADAPTER: the scene host in machine code and the session script of
# the same calls leave the same screens, byte for byte (every dump the adapter has).
set -euo pipefail
sixtyfour=$1 root=$2 adapter=$3
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$sixtyfour" run "$tests/scene.script" --adapter "$adapter" --root "$root" >/dev/null
"$sixtyfour" dos --adapter "$adapter" --root "$root" --script "$tests/scene_dump.script" SCENE.COM >/dev/null
compared=0
for script in script-*.raw; do
  cmp "$script" "dos-${script#script-}"
  compared=$((compared + 1))
done
[ "$compared" -gt 0 ]
