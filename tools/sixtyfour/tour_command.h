// `sixtyfour tour --out DIR`: the headless tour of the demo host, as an animated GIF and PNGs.
#pragma once

#include <CLI/CLI.hpp>

namespace sixtyfour {

// Adds the `tour` subcommand to `app`; its exit status goes to `exit_code`, which must outlive the parse.
void AddTourCommand(CLI::App& app, int& exit_code);

}  // namespace sixtyfour
