// The adapter forms of the icon blits: the banner image and the icons of the icon strip copied
// opaquely into display memory. The shared icon service (board/icons) picks what goes where.
#pragma once

#include <cstdint>

namespace sixtyfour {

class IconOps {
 public:
  static constexpr std::uint8_t kIconCount = 10;

  virtual ~IconOps() = default;

  // The 128 x 11 banner image with its top-left pixel at (96, 0). EGA: on both pages; CGA: on the
  // screen.
  virtual void DrawBanner() = 0;
  // Icon `index` (0..9; others draw nothing) of the icon strip, 32 x 22, with its top-left pixel
  // at (8 column, 8 row), every pixel replaced. EGA: page 0, whichever page is on show; CGA: the
  // screen. Column and row are not tested: addresses wrap inside display memory.
  virtual void DrawIcon(std::uint8_t index, std::uint16_t column, std::uint16_t row) = 0;
};

}  // namespace sixtyfour
