// The language files (LANGUAGE\): each a 4200-byte image of the driver's language block, built
// from a readable source text (assets/languages/*.txt, UTF-8) with the built-in language menu,
// its text list and the five language names kept at their built-in places.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sixtyfour::assets {

struct LanguageFile {
  std::string name;  // the 8.3 file name, as a host passes it after "LANGUAGE\"
  std::vector<std::uint8_t> bytes;
};

// Builds the file a source text describes. Throws std::runtime_error naming the line or the
// limit a source breaks (a missing menu, a text the EGA font cannot show, a menu too large for
// the screen, a block over 4200 bytes).
LanguageFile BuildLanguageFile(std::string_view source);

// The five files, English, French, German, Italian and Spanish, in the order of the language menu.
std::vector<LanguageFile> LanguageFiles();

}  // namespace sixtyfour::assets
