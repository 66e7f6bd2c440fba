# Debian packages the project needs, installed when missing (through sudo when not root).
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
                libcli11-dev zlib1g-dev netpbm console-setup-linux libgif-dev libsdl2-dev xvfb
                stockfish clang libclang-rt-14-dev)
PLAY_PACKAGES=(stockfish libsdl2-dev libgif-dev xvfb)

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

install_build_deps() { install_packages "${BUILD_PACKAGES[@]}"; }
install_play_deps() { install_packages "${PLAY_PACKAGES[@]}"; }
