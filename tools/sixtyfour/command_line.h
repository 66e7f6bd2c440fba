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

// What a command needs of its data root: every file the programs and hosts read, or only a folder,
// for a command that runs with whatever files it holds (the driver goes on without a file it cannot
// open).
enum class DataRootNeed { kEveryFile, kFolder };

// Whether `root` gives `command` what it needs; if not, says so on `err` in one line. A folder that
// lacks files is usable for kFolder, with one warning line on `err` naming them.
bool DataRootUsable(const std::filesystem::path& root, DataRootNeed need, std::string_view command,
                    std::ostream& err);

}  // namespace sixtyfour
