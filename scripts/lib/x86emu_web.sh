# The x86 processor's library for the page: Debian's source package of the libx86emu the native
# build links, at the installed version, fetched and unpacked into build/x86emu/libx86emu-VERSION
# once (web/x86emu.cmake compiles it with Emscripten). The fetch runs on a private source list and
# private apt state, so the machine's own apt sources, lists and caches stay as they are.
source scripts/lib/deps.sh  # debian_sources: the machine's own mirrors

# Sets X86EMU_WEB_SOURCE to the unpacked source folder, fetching it first when it is not there yet.
x86emu_web_source() {
  local version
  version=$(dpkg-query -W -f='${Version}' libx86emu-dev 2>/dev/null) ||
    { echo "libx86emu-dev is not installed: the page builds the same version from source" >&2; return 1; }
  X86EMU_WEB_SOURCE=$PWD/build/x86emu/libx86emu-$version
  if [ ! -f "$X86EMU_WEB_SOURCE/.unpacked" ]; then
    fetch_x86emu_source "$version" "$X86EMU_WEB_SOURCE"
  fi
}

# fetch_x86emu_source VERSION FOLDER: in a subshell, so that its scratch folder goes on any exit.
fetch_x86emu_source() (
  set -euo pipefail
  local version=$1 folder=$2
  echo "Fetching Debian's source of libx86emu $version for the page"
  mkdir -p build/x86emu
  local work
  work=$(mktemp -d "$PWD/build/x86emu/fetch.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # apt's unprivileged user must reach the folders below.
  chmod 755 "$work"
  local sources
  sources=$(debian_sources)
  [ -n "$sources" ] || { echo "the apt sources of this machine name no Debian mirror" >&2; return 1; }
  awk '{ print "deb-src", $1, $2, $3 }' <<<"$sources" >"$work/sources.list"
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
  local apt_options=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
                     -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache")
  apt-get "${apt_options[@]}" -qq update
  mkdir "$work/download"
  # As root, apt downloads as its own unprivileged user, which must be able to write there.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown _apt "$work/download"; fi
  (cd "$work/download" && apt-get "${apt_options[@]}" -qq source --download-only "libx86emu=$version")
  # dpkg-source checks the files against the .dsc, whose own hashes apt checked against the signed
  # index (so the maintainer's signature, which it cannot check without Debian's keyring, is only
  # shown when unpacking fails), and applies Debian's patches as Debian's build does.
  dpkg-source -q -x "$work/download/libx86emu_${version#*:}.dsc" "$work/source" 2>"$work/unpack.log" ||
    { cat "$work/unpack.log" >&2; return 1; }
  # The library is under its own BSD-style licence, which comes with the source as shipped.
  [ -f "$work/source/LICENSE" ] || { echo "Debian's libx86emu $version has no LICENSE file" >&2; return 1; }
  touch "$work/source/.unpacked"
  # Another version's source, left from before an upgrade of libx86emu-dev, goes.
  rm -rf build/x86emu/libx86emu-*
  mv "$work/source" "$folder"
)
