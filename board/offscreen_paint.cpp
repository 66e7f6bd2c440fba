#include "board/offscreen_paint.h"

#include <stdexcept>

namespace sixtyfour {

OffscreenPaint::OffscreenPaint(Cpu& cpu, const DisplayGeometry& layout, FarPtr rows, const BoardForm& form)
    : layout_(layout), rows_offset_(rows.offset), row_table_(cpu, rows.segment), offscreen_(cpu, layout.segment) {
  const bool packed = layout.planes == 1 && layout.packing.bits_per_pixel == kPackingOf<1>.bits_per_pixel;
  const bool planar = layout.planes == kMostPlanes && layout.packing.bits_per_pixel == kPackingOf<kMostPlanes>.bits_per_pixel;
  if (!packed && !planar) throw std::invalid_argument("off-screen copy: neither packed nor planar");
  // With planes, plane k holds bit k of the colour; packed, a byte holds the whole colour in each
  // of its pixels.
  const int pixel_values = (1 << layout.packing.bits_per_pixel) - 1;
  for (std::size_t selector = 0; selector < colours_.size(); ++selector) {
    const std::uint8_t colour = form.selector_colours[selector];
    for (int plane = 0; plane < layout.planes; ++plane) {
      const int value = layout.planes > 1 ? (colour >> plane) & 1 : colour & pixel_values;
      colours_[selector][plane] = static_cast<std::uint8_t>(value * (0xFF / pixel_values));
    }
  }
}

}  // namespace sixtyfour
