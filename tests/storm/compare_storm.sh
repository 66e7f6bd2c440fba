#!/usr/bin/env bash
# compare_storm.sh SIXTYFOUR SCRIPT ADAPTER ROOT WORK DUMP...: runs the session script on ADAPTER
# twice, as it is and with a timer tick at every interrupt point, each in a folder of its own, with the pointer hidden
# and the named buffers dumped before the script's closing `call 19` / `call 0` lines; fails
# unless both runs pass and every file they wrote (dumps and screenshots) is the same, byte for byte.
set -euo pipefail
sixtyfour=$1 script=$2 adapter=$3 root=$4
# A folder of this run's own under WORK, so that runs side by side never meet, removed at the end.
mkdir -p "$5"
work=$(mktemp -d "$5/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
shift 5

# The script's last lines that only end the session (and blank or comment lines among them).
total=$(wc -l <"$script")
keep=$total
while [ "$keep" -gt 0 ] && sed -n "${keep}p" "$script" | grep -Eq '^[[:space:]]*(#.*)?$|^[[:space:]]*call (0|19)([[:space:]#]|$)'; do
  keep=$((keep - 1))
done

for mode in calm storm; do
  dir="$work/$mode"
  rm -rf "$dir"
  mkdir -p "$dir"
  {
    head -n "$keep" "$script"
    echo "# Added for the comparison."
    echo "call 7"
    for what in "$@"; do echo "dump $what dump-$what.raw"; done
    tail -n "$((total - keep))" "$script"
  } >"$dir/session.script"
  flags=()
  [ "$mode" = storm ] && flags=(--tick-storm)
  if ! (cd "$dir" && "$sixtyfour" run session.script --adapter "$adapter" --root "$root" "${flags[@]}" >/dev/null); then
    echo "the $mode run failed"
    exit 1
  fi
done

differ=()
count=0
for file in "$work/calm"/*; do
  name=$(basename "$file")
  [ "$name" = session.script ] && continue
  count=$((count + 1))
  cmp -s "$file" "$work/storm/$name" || differ+=("$name")
done
if [ ${#differ[@]} -ne 0 ]; then
  echo "with a tick at every interrupt point these differ: ${differ[*]}"
  exit 1
fi
echo "$count files the same with and without the storm"
