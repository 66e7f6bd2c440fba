# Debian packages the project needs, installed when missing (through sudo when not root).
# Building and playing: the compiler and build tools, the libraries the programs link, the console
# font the text font is made from, the x86 processor for machine code, the chess engine, and the
# assembler of our DOS programs.
PLAY_PACKAGES=(cmake ninja-build g++ pkg-config libpng-dev libgif-dev libsdl2-dev libcli11-dev libfmt-dev zlib1g-dev
               libx86emu-dev console-setup-linux stockfish nasm)
# Testing as well: GoogleTest and Google Benchmark, netpbm's converters the picture tests check
# against, a virtual X server for the window tests (and xdotool to type into the game while the
# benchmarks measure its idle load), clang with its runtimes for the fuzz harnesses, and a PGN
# reader that checks the games the demo saves.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev netpbm xvfb xdotool xclip clang libclang-rt-14-dev pgn-extract)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# The machine's own Debian sources, one "mirror release component" a line, from apt's lists (after
# an update when there are none yet).
debian_sources() {
  local sources
  sources=$(listed_debian_sources)
  if [ -z "$sources" ]; then
    as_root apt-get update -qq >&2
    sources=$(listed_debian_sources)
  fi
  echo "$sources"
}
listed_debian_sources() {
  apt-get indextargets --format '$(ORIGIN) $(REPO_URI) $(RELEASE) $(COMPONENT)' 2>/dev/null |
    awk '$1 == "Debian" { print $2, $3, $4 }' | sort -u
}

install_play_deps() { install_packages "${PLAY_PACKAGES[@]}"; }
install_test_deps() { install_packages "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"; }

# scripts/fresh: the tool that makes a fresh Debian root.
FRESH_PACKAGES=(debootstrap)

# The page (scripts/play --web, and the browser test of scripts/test): Emscripten with the parser
# its JavaScript optimiser loads, and Chromium for the test; Node.js and npm come with Emscripten's
# dependencies or with a Node.js of one's own; dpkg-dev unpacks the source package of the x86
# processor's library (scripts/lib/x86emu_web.sh). The npm packages (the engine's web build, Playwright)
# go into web/node_modules as web/package-lock.json pins them.
WEB_PACKAGES=(emscripten node-acorn chromium dpkg-dev)

install_web_deps() {
  install_packages "${WEB_PACKAGES[@]}"
  # Debian's Node.js keeps npm in a package of its own; other builds of Node.js bring it along.
  command -v npm >/dev/null || install_packages npm
  if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}
