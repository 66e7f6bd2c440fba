// Design colours to adapter indexes, and the colour maps written into the pictures.
#include "assets/palette.h"

namespace sixtyfour::assets {
namespace {

constexpr int kColourCount = 16;

// Indexes under the standard palette: 0 and 1 both show blue, 13 shows black.
constexpr std::array<std::uint8_t, kColourCount> kEgaIndex = {
    0, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15};

// CGA index pairs {even, odd} for the checker: (x + y) even takes the first.
constexpr std::array<std::array<std::uint8_t, 2>, kColourCount> kCgaIndex = {{
    {0, 0},  // Clear
    {0, 0},  // Black
    {0, 0},  // Blue
    {1, 0},  // Green
    {1, 1},  // Cyan
    {2, 2},  // Red
    {2, 2},  // Magenta
    {2, 0},  // Brown
    {1, 1},  // LightGrey
    {0, 0},  // DarkGrey
    {1, 1},  // LightBlue
    {1, 3},  // LightGreen
    {1, 1},  // LightCyan
    {2, 3},  // LightRed
    {3, 3},  // Yellow
    {3, 3},  // White
}};

}  // namespace

int PlaneCount(Adapter adapter) { return adapter == Adapter::kEga ? 4 : 2; }

std::uint8_t AdapterIndex(Adapter adapter, Colour colour, int x, int y) {
  const auto c = static_cast<std::size_t>(colour) % kColourCount;
  if (adapter == Adapter::kEga) return kEgaIndex[c];
  return kCgaIndex[c][static_cast<unsigned>(x + y) & 1U];
}

std::vector<Rgb> ColourMap(Adapter adapter) {
  if (adapter == Adapter::kCga) {
    return {{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};
  }
  // Palette value of each index (RGBI: bit 0 blue, 1 green, 2 red, 4 intensity; 06h brown).
  constexpr std::array<std::uint8_t, kColourCount> kStandardPalette = {
      0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
      0x10, 0x11, 0x12, 0x13, 0x14, 0x00, 0x16, 0x17};
  std::vector<Rgb> map;
  for (const std::uint8_t value : kStandardPalette) {
    const std::uint8_t bright = (value & 0x10) != 0 ? 0x55 : 0x00;
    auto level = [&](int bit) { return static_cast<std::uint8_t>(((value >> bit) & 1) * 0xAA + bright); };
    Rgb rgb{level(2), level(1), level(0)};
    if (value == 0x06) rgb.g = 0x55;  // the monitor shows dark yellow as brown
    map.push_back(rgb);
  }
  return map;
}

}  // namespace sixtyfour::assets
