// The data root: the folder the simulated DOS's files live in. Both programs read their pictures and
// font from it, and hosts load the language files under LANGUAGE.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sixtyfour {

// Why `root` cannot be a data root at all ("it does not exist", "it is not a folder"), or nothing
// when it is a folder.
std::optional<std::string> DataRootFolderProblem(const std::filesystem::path& root);

// The files the programs and hosts read that the folder `root` does not hold, by their DOS names
// ("GRAPHICS\Etitle.lbm"): the EGA program's, the CGA program's, then the language files.
std::vector<std::string> MissingDataFiles(const std::filesystem::path& root);

}  // namespace sixtyfour
