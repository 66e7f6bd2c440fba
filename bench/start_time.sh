#!/usr/bin/env bash
# start_time.sh SIXTYFOUR ROOT [RUNS]: how long a trivial `sixtyfour run` takes from the shell,
# start to exit (the program loaded, the data root checked, the driver started, one call), as the
# median of RUNS runs with the fastest and slowest.
set -euo pipefail
sixtyfour=$1 root=$2 runs=${3:-101}
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'start\ncall 30\n' >"$script"
times=()
for _ in $(seq "$runs"); do
  begin=${EPOCHREALTIME/./}
  "$sixtyfour" run "$script" --root "$root" >/dev/null
  end=${EPOCHREALTIME/./}
  times+=($((end - begin)))
done
mapfile -t sorted < <(printf '%s\n' "${times[@]}" | sort -n)
ms() { printf '%d.%02d' $(($1 / 1000)) $(($1 % 1000 / 10)); }
echo "trivial sixtyfour run: $(ms "${sorted[$((runs / 2))]}") ms (min $(ms "${sorted[0]}"), max $(ms "${sorted[$((runs - 1))]}"))"
