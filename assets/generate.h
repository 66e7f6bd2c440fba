// The data-file generator: picture and font files for both adapters, and the language files.
#pragma once

#include <filesystem>
#include <functional>

namespace sixtyfour::assets {

struct GenerateOptions {
  std::filesystem::path out;  // the data root; GRAPHICS, ADVERTS and LANGUAGE are made under it
  std::filesystem::path console_font = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";
};

// Writes GRAPHICS/ (title, interface and piece-set pictures, the two font files), ADVERTS/
// and LANGUAGE/ (the five language files) under `options.out`, with EGADISP.COM and CGADISP.COM
// (the stubs DOS starts the driver programs for) beside them, calling `progress` with each file's
// path once it is written.
// Throws std::runtime_error with a message naming the cause (missing or bad font, folder or
// file that cannot be written); no file is ever left half written.
void GenerateDataFiles(const GenerateOptions& options, const std::function<void(const std::filesystem::path&)>& progress);

}  // namespace sixtyfour::assets
