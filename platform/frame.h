// One picture as the monitor shows it: 320 x 200 pixels, each a colour index of the card and the
// RGBI colour it is shown in.
#pragma once

#include <array>
#include <cstdint>

namespace sixtyfour {

struct Frame {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kPixels = kWidth * kHeight;
  // The index of a pixel the card does not show (display blanked, rows beyond the displayed ones).
  static constexpr std::uint8_t kNothing = 0xFF;

  // The card's colour index (EGA 0..15, CGA 0..3) or kNothing.
  std::array<std::uint8_t, kPixels> index{};
  // The RGBI signal sent to the monitor: bit 0 blue, 1 green, 2 red, 3 intensity; 0 where nothing shows.
  std::array<std::uint8_t, kPixels> rgbi{};

  std::uint8_t IndexAt(int x, int y) const { return index[static_cast<std::size_t>(y * kWidth + x)]; }
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const Rgb&) const = default;
};

}  // namespace sixtyfour
