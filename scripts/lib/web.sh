# Builds the page into build/web: the native build's generator makes the data files, Emscripten
# builds the module beside the page's files and the engine's worker, with the x86 processor's library
# from Debian's source (scripts/lib/x86emu_web.sh).
source scripts/lib/x86emu_web.sh

build_web() {
  cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/normal -j "$(nproc)" --target sixtyfour sixtyfour_data
  x86emu_web_source
  # Emscripten's JavaScript optimiser loads Debian's acorn from here.
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S web -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIXTYFOUR_DATA="$PWD/build/normal/data" \
    -DSIXTYFOUR_X86EMU_SOURCE="$X86EMU_WEB_SOURCE" >/dev/null
  cmake --build build/web -j "$(nproc)"
}
