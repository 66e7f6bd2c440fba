// `sixtyfour dos PROGRAM [ARGS...]`: runs a DOS program of machine code from the root on the
// simulated PC, where it can start the driver through its stub; optionally beside a session
// script's timed input, captures and checks.
#pragma once

#include <CLI/CLI.hpp>

namespace sixtyfour {

// Adds the `dos` subcommand to `app`; when it runs, its exit status (the program's return code, 1
// when the run failed, kExitUsage for a program that cannot be found) goes to `exit_code`.
void AddDosCommand(CLI::App& app, int& exit_code);

}  // namespace sixtyfour
