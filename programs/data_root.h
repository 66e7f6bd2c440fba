// The data root: the folder the simulated DOS's files live in. Both programs read their pictures and
// font from it, and hosts load the language files under LANGUAGE.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sixtyfour {

// What makes `root` unusable as a data root, in a few words ("it does not exist",
// "GRAPHICS\Etitle.lbm is missing"), or nothing when every file the programs and hosts read is there.
std::optional<std::string> DataRootProblem(const std::filesystem::path& root);

}  // namespace sixtyfour
