#include "adapters/ega/ega_icons.h"

#include "adapters/ega/ega_pictures.h"
#include "memory_map/image_tables.h"

namespace sixtyfour {

// An icon of 4 planes x 22 rows x 32 pixels, the banner of 4 planes x 11 rows x 128 pixels.
static_assert(4 * 22 * 4 == EgaPictures::kIconBytes);
static_assert(4 * 11 * 16 == images::kBannerBytesMost);

IconLayout EgaIcons::Layout() const {
  return {data_, icon_strip_, EgaScreen::kVideoSegment, kOneBitPixels, 4, {0, EgaScreen::kPage1}, 2};
}

}  // namespace sixtyfour
