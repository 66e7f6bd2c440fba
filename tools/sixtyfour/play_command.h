// `sixtyfour play`: the demo game host in a window. It is a program of its own, sixtyfour-play, the
// only one that links the window system; `sixtyfour play` starts it.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace sixtyfour {

// Gives `play` the options of the play command; its exit status goes to `exit_code`, which must
// outlive the parse. `dos_words` are the words after `--dos PROGRAM`, which no option reads (see
// DosWordsStart).
void SetUpPlayCommand(CLI::App& play, int& exit_code, std::vector<std::string> dos_words);

}  // namespace sixtyfour
