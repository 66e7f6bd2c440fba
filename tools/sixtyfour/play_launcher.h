// The `play` subcommand of `sixtyfour`: it hands its arguments to sixtyfour-play beside it, so that
// the headless commands never load the window system.
#pragma once

#include <CLI/CLI.hpp>

namespace sixtyfour {

// Adds `play` to `app`; when chosen, the process becomes sixtyfour-play, or `exit_code` says why not.
void AddPlayLauncher(CLI::App& app, int& exit_code);

}  // namespace sixtyfour
