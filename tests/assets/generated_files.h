// One run of the generator per test process, shared by the tests that read its files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "assets/console_font.h"

namespace sixtyfour::assets::testing {

inline const std::filesystem::path kConsoleFont = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";

struct GeneratedFiles {
  std::filesystem::path root;  // the data root the files were written under
  Font8x8 font;
};

// Generates the data files into a fresh temporary folder on first use; the caller skips its
// test when the console font is not installed (HaveConsoleFont).
const GeneratedFiles& Generated();
bool HaveConsoleFont();

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

}  // namespace sixtyfour::assets::testing
