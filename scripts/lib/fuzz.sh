# Builds the fuzz harnesses with clang++ (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build/fuzz, and runs one of them over a scratch copy of its seed corpus, so the corpus in
# the repository only changes by hand.
FUZZERS=(picture font language script services fen pgn script_run uci)
# The longest input each harness makes: past what its file or sequence can hold, so that mutations
# reach every limit (pictures: the 16,384-byte BODY scan and the 32,000-byte read; fonts: 5,120
# bytes; language files: 4,200; services: 64 calls of up to about 60 bytes; PGN: a game of a few
# hundred moves; a script run: a few dozen commands, since each may run seconds of virtual time;
# an engine's output: a game's worth of replies among other lines).
# libFuzzer would otherwise stop at the largest seed.
declare -A FUZZ_MAX_LEN=([picture]=34000 [font]=6144 [language]=5120 [script]=8192 [services]=4096 [fen]=256
                         [pgn]=4096 [script_run]=1024 [uci]=4096)

build_fuzzers() {
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSIXTYFOUR_FUZZ=ON >/dev/null
  cmake --build build/fuzz --target fuzzers -j "$(nproc)"
}

# run_fuzzer NAME ARGS...: a finding stops the run with its input under build/fuzz/findings/NAME/.
run_fuzzer() {
  local name=$1
  shift
  local scratch="build/fuzz/scratch/$name" findings="build/fuzz/findings/$name"
  rm -rf "$scratch"
  mkdir -p "$scratch" "$findings"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/fuzz_$name" -timeout=30 -rss_limit_mb=4096 -max_len="${FUZZ_MAX_LEN[$name]}" \
    -artifact_prefix="$findings/" "$@" \
    "$scratch" "fuzz/corpus/$name"
}
