#!/bin/bash
# output_targets.sh SIXTYFOUR DATA_ROOT WORK: every command that writes files (a script's dump and
# screenshot, the tour, the asset generator) writes into a FIFO and a device as they are, keeps a
# link to a regular file a link, refuses a link to anything else with one line, and never writes
# through a link planted where a temporary file might go.
set -u
sixtyfour=$1
data=$2
# A folder of this run's own under WORK, so that runs side by side never meet, removed at the end.
mkdir -p "$3"
work=$(mktemp -d "$3/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# kind PATH: what the name is now, without following a link.
kind() {
  if [ -L "$1" ]; then echo link; elif [ -p "$1" ]; then echo fifo; elif [ -c "$1" ]; then echo device
  elif [ -f "$1" ]; then echo file; elif [ -e "$1" ]; then echo other; else echo missing; fi
}

expect_kind() {
  [ "$(kind "$1")" = "$2" ] || fail "$1 is a $(kind "$1") after $3, not a $2"
}

# drain FIFO OUT: reads the FIFO into OUT in the background, giving up after a minute when no
# writer comes (the check of OUT then fails).
drain() { timeout 60 cat "$1" >"$2" & }

# The shapes every command meets: a FIFO, a link to a regular file outside, a link to a device,
# and a device like /dev/null where this user may make one.
make_targets() {
  local dir=$1 name=$2
  mkdir -p "$dir"
  mkfifo "$dir/fifo-$name"
  echo old >"$work/outside-$name"
  ln -s "$work/outside-$name" "$dir/link-$name"
  ln -s /dev/null "$dir/devlink-$name"
  mknod "$dir/null-$name" c 1 3 2>/dev/null || true
}

# -- a session script's dump and screenshot
script_dir=$work/script
make_targets "$script_dir" out.png
cat >"$work/session.script" <<EOF
adapter ega
start
call 1
dump visible $script_dir/fifo-out.png
screenshot $script_dir/link-out.png
EOF
if [ -c "$script_dir/null-out.png" ]; then echo "screenshot $script_dir/null-out.png" >>"$work/session.script"; fi
drain "$script_dir/fifo-out.png" "$work/from-fifo"
(cd "$work" && "$sixtyfour" run session.script --root "$data") >"$work/run.log" 2>&1 || fail "the script failed: $(cat "$work/run.log")"
wait
[ "$(stat -c %s "$work/from-fifo")" = 64000 ] || fail "the dump through the FIFO was not 64,000 bytes"
expect_kind "$script_dir/fifo-out.png" fifo "the dump"
expect_kind "$script_dir/link-out.png" link "the screenshot"
[ "$(head -c 4 "$work/outside-out.png" | tail -c 3)" = PNG ] || fail "the screenshot did not reach the file the link leads to"
[ ! -e "$script_dir/null-out.png" ] || expect_kind "$script_dir/null-out.png" device "the screenshot"
printf 'adapter ega\nstart\ncall 1\ndump visible %s\n' "$script_dir/devlink-out.png" >"$work/refused.script"
if (cd "$work" && "$sixtyfour" run refused.script --root "$data") >"$work/refused.log" 2>&1; then
  fail "a dump through a link to a device was not refused"
fi
grep -q "cannot write $script_dir/devlink-out.png: it is a link to something that is not a regular file" "$work/refused.log" ||
  fail "the refusal did not say why: $(cat "$work/refused.log")"
expect_kind "$script_dir/devlink-out.png" link "the refused dump"

# -- the tour: its GIF into a FIFO, its first picture through a link, another into a device
tour=$work/tour
mkdir -p "$tour"
mkfifo "$tour/tour-ega.gif"
echo old >"$work/outside-title.png"
ln -s "$work/outside-title.png" "$tour/ega-01-title.png"
mknod "$tour/ega-03-drag.png" c 1 3 2>/dev/null || true
drain "$tour/tour-ega.gif" "$work/tour.gif"
"$sixtyfour" tour --out "$tour" --adapter ega --engine /nonexistent --root "$data" >"$work/tour.log" 2>&1 ||
  fail "the tour failed: $(cat "$work/tour.log")"
wait
[ "$(head -c 6 "$work/tour.gif")" = GIF89a ] || fail "the tour's GIF did not come through the FIFO"
expect_kind "$tour/tour-ega.gif" fifo "the tour"
expect_kind "$tour/ega-01-title.png" link "the tour"
[ "$(head -c 4 "$work/outside-title.png" | tail -c 3)" = PNG ] || fail "the tour's title did not reach the file the link leads to"
[ ! -e "$tour/ega-03-drag.png" ] || expect_kind "$tour/ega-03-drag.png" device "the tour"

# -- the asset generator: a FIFO, a link, a device, and a link planted where a temporary would go
assets=$work/assets
mkdir -p "$assets/GRAPHICS" "$assets/LANGUAGE" "$assets/ADVERTS"
mkfifo "$assets/GRAPHICS/Echset.dat"
echo old >"$work/outside-title.lbm"
ln -s "$work/outside-title.lbm" "$assets/GRAPHICS/Etitle.lbm"
mknod "$assets/LANGUAGE/ENGLISH.LAN" c 1 3 2>/dev/null || true
echo untouched >"$work/planted"
ln -s "$work/planted" "$assets/GRAPHICS/EBits.lbm.part"
ln -s "$work/planted" "$assets/GRAPHICS/.EBits.lbm.part"
drain "$assets/GRAPHICS/Echset.dat" "$work/font"
"$sixtyfour" assets --out "$assets" >"$work/assets.log" 2>&1 || fail "the generator failed: $(cat "$work/assets.log")"
wait
[ "$(stat -c %s "$work/font")" = 5120 ] || fail "the font did not come through the FIFO whole"
expect_kind "$assets/GRAPHICS/Echset.dat" fifo "the generator"
expect_kind "$assets/GRAPHICS/Etitle.lbm" link "the generator"
[ "$(head -c 4 "$work/outside-title.lbm")" = FORM ] || fail "the title did not reach the file the link leads to"
[ ! -e "$assets/LANGUAGE/ENGLISH.LAN" ] || expect_kind "$assets/LANGUAGE/ENGLISH.LAN" device "the generator"
[ "$(cat "$work/planted")" = untouched ] || fail "the generator wrote through a planted link"
expect_kind "$assets/GRAPHICS/EBits.lbm" file "the generator"
leftovers=$(find "$assets" -name '.*.part' ! -name '.EBits.lbm.part')
[ -z "$leftovers" ] || fail "temporary files were left: $leftovers"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "output targets: every writer kept what the names stood for"
