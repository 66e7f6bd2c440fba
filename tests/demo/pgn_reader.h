// A real PGN reader for the tests: Debian's pgn-extract, which replays every move of a file's
// games and reports each one it cannot make.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sixtyfour::demo::testing {

// What pgn-extract reports about `file` when it checks the games without extracting them: empty
// for good games. Nothing when pgn-extract is not installed.
std::optional<std::string> PgnExtractReport(const std::filesystem::path& file);

}  // namespace sixtyfour::demo::testing
