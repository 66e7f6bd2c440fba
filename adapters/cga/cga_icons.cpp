#include "adapters/cga/cga_icons.h"

#include "adapters/cga/cga_pictures.h"

namespace sixtyfour {

// An icon of 22 rows x 32 pixels, the banner of 11 rows x 128 pixels, two bits a pixel.
static_assert(22 * 8 == CgaPictures::kIconBytes);
static_assert(11 * 32 == CgaPictures::kBannerBytes);

IconLayout CgaIcons::Layout() const { return {data_, icon_strip_, CgaScreen::kVideoSegment, kTwoBitPixels, 1, {0, 0}, 1}; }

}  // namespace sixtyfour
