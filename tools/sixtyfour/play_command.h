// `sixtyfour play`: the demo game host in a window. It is a program of its own, sixtyfour-play, the
// only one that links the window system; `sixtyfour play` starts it.
#pragma once

#include <CLI/CLI.hpp>

namespace sixtyfour {

// Gives `play` the options of the play command; its exit status goes to `exit_code`, which must
// outlive the parse.
void SetUpPlayCommand(CLI::App& play, int& exit_code);

}  // namespace sixtyfour
