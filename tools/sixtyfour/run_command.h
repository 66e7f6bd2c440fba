// `sixtyfour run FILE`: runs a session script against one of the driver programs.
#pragma once

#include <CLI/CLI.hpp>

namespace sixtyfour {

// Adds the `run` subcommand to `app`; when it runs, its exit status goes to `exit_code`, which
// must outlive the parse.
void AddRunCommand(CLI::App& app, int& exit_code);

}  // namespace sixtyfour
