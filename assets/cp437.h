// Code page 437: the character set of the game's texts and of the font files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sixtyfour::assets {

// The Unicode character that code page 437 shows for `code`.
char32_t Cp437ToUnicode(std::uint8_t code);

// UTF-8 text as code page 437 bytes; characters the code page lacks (and broken UTF-8) become '?'.
std::string EncodeCp437(std::string_view utf8);

}  // namespace sixtyfour::assets
