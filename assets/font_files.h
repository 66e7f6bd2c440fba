// The driver's font files: the 8 × 8 font in each adapter's layout.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/console_font.h"

namespace sixtyfour::assets {

// Echset.dat: characters 20h..BFh, one 32-byte slot each, rows in bytes 0..7, the rest zero.
std::vector<std::uint8_t> EgaFontFile(const Font8x8& font);

// Cchset.dat: characters 20h..FFh, 16 bytes each: 8 rows of 2 bytes, 2 bits a pixel, the
// leftmost pixel in bits 7..6, glyph pixels 11b and all others 00b.
std::vector<std::uint8_t> CgaFontFile(const Font8x8& font);

}  // namespace sixtyfour::assets
