// `sixtyfour assets --out DIR`: writes the picture and font files the driver reads.
#pragma once

#include <CLI/CLI.hpp>

namespace sixtyfour {

// Adds the `assets` subcommand to `app`; its exit status goes to `exit_code`.
void AddAssetsCommand(CLI::App& app, int& exit_code);

}  // namespace sixtyfour
