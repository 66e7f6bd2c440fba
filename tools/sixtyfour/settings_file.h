// Where the desktop game keeps the player's settings between starts, and the file's reading and
// writing: `key = value` lines (hosts/demo/settings.h), written whole after each change.
#pragma once

#include <filesystem>
#include <optional>

#include "hosts/demo/settings.h"

namespace sixtyfour {

// $XDG_CONFIG_HOME/sixtyfour/settings, else ~/.config/sixtyfour/settings; nothing when neither
// names an absolute folder.
std::optional<std::filesystem::path> DefaultSettingsFile();

// The settings in the file at `path`: none remembered when there is no file. Throws TextFileError
// when something else stands there (a folder, a FIFO, a device, a link to one) or it cannot be
// read; it is never waited on.
demo::Settings ReadSettingsFile(const std::filesystem::path& path);

// Writes `settings` as the whole file at `path`, making its folder when missing; only a regular
// file (or a link to one) is replaced. Throws std::runtime_error ("cannot write PATH: REASON").
void WriteSettingsFile(const std::filesystem::path& path, const demo::Settings& settings);

}  // namespace sixtyfour
