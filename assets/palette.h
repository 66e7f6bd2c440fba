// The colours the pictures are designed in, and how each adapter shows them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/adapter.h"

namespace sixtyfour::assets {

// Design colours. Clear is "no pixel": transparent in piece images, the picture's ground elsewhere.
enum class Colour : std::uint8_t {
  Clear, Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
  DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, Yellow, White,
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

int PlaneCount(Adapter adapter);

// The adapter's colour index for a design colour at pixel (x, y); the CGA stands in for some
// colours with a checker of two of its four, so the position matters there. Only Clear gives
// EGA index 0, which the driver treats as transparent in piece images.
std::uint8_t AdapterIndex(Adapter adapter, Colour colour, int x, int y);

// What each colour index looks like on the adapter: the EGA under the driver's standard
// palette, the CGA under the BIOS palette of mode 04h. One entry per index.
std::vector<Rgb> ColourMap(Adapter adapter);

}  // namespace sixtyfour::assets
