# Builds the page into build/web: the native build's generator makes the data files, Emscripten
# builds the module beside the page's files and the engine's worker.
build_web() {
  cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/normal -j "$(nproc)" --target sixtyfour sixtyfour_data
  # Emscripten's JavaScript optimiser loads Debian's acorn from here.
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S web -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIXTYFOUR_DATA="$PWD/build/normal/data" >/dev/null
  cmake --build build/web -j "$(nproc)"
}
