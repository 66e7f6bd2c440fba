// `sixtyfour play`: the demo game host in a window.
#pragma once

#include <CLI/CLI.hpp>

namespace sixtyfour {

// Adds the `play` subcommand to `app`; its exit status goes to `exit_code`, which must outlive the parse.
void AddPlayCommand(CLI::App& app, int& exit_code);

}  // namespace sixtyfour
