// A session script in a file, run as the `sixtyfour run` command does.
#pragma once

#include <filesystem>
#include <ostream>

#include "hosts/script/script_runner.h"

namespace sixtyfour {

// The longest script read.
inline constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// The script name that stands for standard input.
inline constexpr const char* kStandardInput = "-";

// Reads, parses and runs `script` (a file, or standard input for kStandardInput). The lines the script prints go to `out`; a failure is one line
// on `err` ("FILE: cannot read: reason", "line N: ..."). Returns 0 when every command
// succeeded, 1 otherwise. A script that does not parse runs no command at all.
int RunScriptFile(const std::filesystem::path& script, const ScriptOptions& options, std::ostream& out,
                  std::ostream& err);

}  // namespace sixtyfour
