#include "board/offscreen_paint.h"

#include <algorithm>
#include <stdexcept>

namespace sixtyfour {

OffscreenPaint::OffscreenPaint(Cpu& cpu, const OffscreenLayout& layout, const BoardForm& form) : cpu_(cpu), layout_(layout) {
  const Shape shape{layout.planes, layout.packing.bits_per_pixel};
  if (shape != kPacked && shape != kPlanar) throw std::invalid_argument("off-screen copy: neither packed nor planar");
  // With planes, plane k holds bit k of the colour; packed, a byte holds the whole colour in each
  // of its pixels.
  const int pixel_values = (1 << layout.packing.bits_per_pixel) - 1;
  for (std::size_t selector = 0; selector < patterns_.size(); ++selector) {
    const std::uint8_t colour = form.selector_colours[selector];
    for (int plane = 0; plane < layout.planes; ++plane) {
      const int value = layout.planes > 1 ? (colour >> plane) & 1 : colour & pixel_values;
      patterns_[selector][plane] = static_cast<std::uint8_t>(value * (0xFF / pixel_values)) * 0x0101010101010101u;
    }
  }
}

const OffscreenPaint::Pattern& OffscreenPaint::PatternOf(BoardSelector selector) const {
  const auto index = static_cast<std::size_t>(selector);
  return patterns_[index < patterns_.size() ? index : 0];
}

void OffscreenPaint::Clear() {
  cpu_.StosW(FarPtr{layout_.segment, 0}, 0, static_cast<std::uint16_t>(layout_.planes * layout_.plane_bytes / 2));
}

// Flattened: the straight code and its accessors are compiled into the call, as one run.
[[gnu::flatten]] void OffscreenPaint::FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector) {
  const RowSpan span{y, left, right};
  cpu_.Straight(SpanBound(left, right), [&](auto& access) {
    PaintIn<PlainCost::kCharged>(access, std::span(&span, 1), selector, [](const RowSpan&) {});
  });
}

[[gnu::flatten]] void OffscreenPaint::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector) {
  const ColumnRun column{x, y, rows};
  cpu_.Straight(ColumnBound(rows), [&](auto& access) {
    PaintIn<PlainCost::kCharged>(access, std::span(&column, 1), selector, [](const ColumnRun&) {});
  });
}

}  // namespace sixtyfour
