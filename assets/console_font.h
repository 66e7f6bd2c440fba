// An 8 × 8 font in code page 437 order, taken from a Linux console font (PSF1 or PSF2).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace sixtyfour::assets {

// Row 0 first; bit 7 of a row is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

struct Font8x8 {
  std::array<Glyph, 256> glyphs{};  // by code page 437 code; all zero where the font lacks it
  const Glyph& operator[](std::uint8_t code) const { return glyphs[code]; }
};

// Parses a PSF1 or PSF2 font (already uncompressed) of 8 × 8 glyphs with a Unicode table and
// picks each code page 437 character through that table. Throws std::runtime_error when the
// data is not such a font or is cut short.
Font8x8 ParseConsoleFont(std::span<const std::uint8_t> psf);

// Reads a console font file, gzip-compressed or not, and parses it as above.
Font8x8 LoadConsoleFont(const std::filesystem::path& path);

}  // namespace sixtyfour::assets
