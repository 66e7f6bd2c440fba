// What `sixtyfour` and `sixtyfour-play` share of the command line: --version, the exit statuses,
// and the check of --root before the driver starts.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <ostream>
#include <string_view>

namespace sixtyfour {

// Exit statuses: 0 done, 1 the work failed (a script's line, a file), 2 the command line was wrong
// or named something unusable.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Adds --version to `app`, parses `argv` and runs the chosen subcommand's callback. Returns the
// status that callback left in `exit_code`, 0 after --help or --version, kExitUsage for an unknown
// subcommand or option and every other parse error.
int RunCommandLine(CLI::App& app, int argc, char** argv, const int& exit_code);

// The same for a program of subcommands, which first refuses a word that names none of them.
int RunCommands(CLI::App& app, int argc, char** argv, const int& exit_code);

// Whether `root` holds the data files; if not, says so on `err` in one line for `command`.
bool DataRootUsable(const std::filesystem::path& root, std::string_view command, std::ostream& err);

}  // namespace sixtyfour
