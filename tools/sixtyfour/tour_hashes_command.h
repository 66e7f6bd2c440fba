// `sixtyfour tour-hashes`: the tour's scripted session printed as one hash per picture, to compare
// two builds of the same session (the page's against this one) byte for byte.
#pragma once

#include <CLI/CLI.hpp>

namespace sixtyfour {

// Adds the `tour-hashes` subcommand to `app`; its exit status goes to `exit_code`, which must outlive the parse.
void AddTourHashesCommand(CLI::App& app, int& exit_code);

}  // namespace sixtyfour
