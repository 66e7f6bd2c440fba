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
      patterns_[selector][plane] = static_cast<std::uint8_t>(value * (0xFF / pixel_values));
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
  cpu_.Straight(SpanBound(left, right), [&](auto& access) { FillSpansIn(access, std::span(&span, 1), selector, [](const RowSpan&) {}); });
}

[[gnu::flatten]] void OffscreenPaint::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector) {
  if (layout_.planes == 1) {
    PaintColumnIn<kPacked>(x, y, rows, PatternOf(selector));
  } else {
    PaintColumnIn<kPlanar>(x, y, rows, PatternOf(selector));
  }
}

template <OffscreenPaint::Shape kShape>
void OffscreenPaint::PaintColumnIn(std::int16_t x, std::int16_t y, std::uint8_t rows, const Pattern& pattern) {
  constexpr PixelPacking kPacking{kShape.bits_per_pixel};
  const OffscreenLayout& layout = layout_;
  const Nanoseconds paint_cost = rows * 2 * kShape.planes * cost::kMemoryAccess;
  cpu_.Straight(cost::kMemoryAccess + paint_cost, [&](auto& access) {
    auto rows_table = access.InSegment(layout.row_table.segment);
    const int at = ByteOffset<kPacking>(rows_table, x, y);
    auto offscreen = access.InSegment(layout.segment);
    const std::uint8_t mask = kPacking.PixelBits(kPacking.PixelInByte(x));
    // Copies, which the byte stores cannot alias, keep the loop in registers.
    const Pattern colour = pattern;
    const OffscreenLayout here = layout;
    const int extent = rows == 0 ? 0 : (kShape.planes - 1) * here.plane_bytes + (rows - 1) * here.bytes_per_row + 1;
    if (std::uint8_t* bytes = offscreen.Plain(at, extent, paint_cost)) {
      for (int row = 0; row < rows; ++row) {
        std::uint8_t* byte = bytes + row * here.bytes_per_row;
        for (int plane = 0; plane < kShape.planes; ++plane) {
          std::uint8_t& in_plane = byte[plane * here.plane_bytes];
          in_plane = static_cast<std::uint8_t>((in_plane & ~mask) | (colour[plane] & mask));
        }
      }
      return;
    }
    for (int row = 0; row < rows; ++row) MergeByte<kShape.planes>(offscreen, here, at + row * here.bytes_per_row, mask, colour);
  });
}

}  // namespace sixtyfour
