#include "board/offscreen_paint.h"

#include <algorithm>
#include <stdexcept>

namespace sixtyfour {

namespace {

// Sets the `mask` bits of the byte at `offset` of every plane to the pattern's bits. Inlined into
// each straight run, whose accessors then stay in registers.
template <int kPlanes, typename Offscreen, typename Pattern>
[[gnu::always_inline]] inline void MergeByte(Offscreen& offscreen, const OffscreenLayout& layout, int offset,
                                             std::uint8_t mask, const Pattern& pattern) {
  for (int plane = 0; plane < kPlanes; ++plane) {
    offscreen.Update8(static_cast<std::uint16_t>(plane * layout.plane_bytes + offset), static_cast<std::uint8_t>(~mask),
                      pattern[plane] & mask);
  }
}

// The offset of pixel x's byte of row y: a read of the row table.
template <PixelPacking kPacking, typename Access>
[[gnu::always_inline]] inline int ByteOffset(Access& access, const OffscreenLayout& layout, std::int16_t x, std::int16_t y) {
  const std::uint16_t row = access.InSegment(layout.row_table.segment).Read16(layout.row_table.offset + 2 * (y & 0xFF));
  return row + kPacking.ByteIndex(static_cast<std::uint16_t>(x));
}

}  // namespace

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
  if (layout_.planes == 1) {
    FillSpanIn<kPacked>(y, left, right, PatternOf(selector));
  } else {
    FillSpanIn<kPlanar>(y, left, right, PatternOf(selector));
  }
}

[[gnu::flatten]] void OffscreenPaint::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector) {
  if (layout_.planes == 1) {
    PaintColumnIn<kPacked>(x, y, rows, PatternOf(selector));
  } else {
    PaintColumnIn<kPlanar>(x, y, rows, PatternOf(selector));
  }
}

template <OffscreenPaint::Shape kShape>
void OffscreenPaint::FillSpanIn(std::int16_t y, std::int16_t left, std::int16_t right, const Pattern& pattern) {
  constexpr PixelPacking kPacking{kShape.bits_per_pixel};
  const OffscreenLayout& layout = layout_;
  const int last = kPacking.ByteIndex(right) - kPacking.ByteIndex(left);
  constexpr Nanoseconds kMergeCost = 2 * kShape.planes * cost::kMemoryAccess;
  // One edge byte a plane when one byte holds the span, else two and the whole bytes between.
  const Nanoseconds paint_cost = last == 0 ? kMergeCost : 2 * kMergeCost + kShape.planes * (last - 1) * cost::kStringElement;
  cpu_.Straight(cost::kMemoryAccess + paint_cost, [&](auto& access) {
    const int first = ByteOffset<kPacking>(access, layout, left, y);
    auto offscreen = access.InSegment(layout.segment);
    // The same stores in the same order, straight into the plain bytes when every plane's part is there.
    if (std::uint8_t* bytes = offscreen.Plain(first, (kShape.planes - 1) * layout.plane_bytes + last + 1, paint_cost)) {
      const Pattern colour = pattern;
      const int plane_bytes = layout.plane_bytes;
      ForSpanBytes(
          kPacking, left, right,
          [&](int byte, std::uint8_t mask) {
            for (int plane = 0; plane < kShape.planes; ++plane) {
              std::uint8_t& at = bytes[plane * plane_bytes + byte];
              at = static_cast<std::uint8_t>((at & ~mask) | (colour[plane] & mask));
            }
          },
          [&](int byte, int count) {
            for (int plane = 0; plane < kShape.planes; ++plane) {
              FillHostBytes(bytes + plane * plane_bytes + byte, static_cast<std::uint16_t>(colour[plane] * 0x0101), count);
            }
          });
      return;
    }
    ForSpanBytes(
        kPacking, left, right,
        [&](int byte, std::uint8_t mask) { MergeByte<kShape.planes>(offscreen, layout, first + byte, mask, pattern); },
        [&](int byte, int count) {
          for (int plane = 0; plane < kShape.planes; ++plane) {
            offscreen.StosB(static_cast<std::uint16_t>(plane * layout.plane_bytes + first + byte), pattern[plane],
                            static_cast<std::uint16_t>(count));
          }
        });
  });
}

template <OffscreenPaint::Shape kShape>
void OffscreenPaint::PaintColumnIn(std::int16_t x, std::int16_t y, std::uint8_t rows, const Pattern& pattern) {
  constexpr PixelPacking kPacking{kShape.bits_per_pixel};
  const OffscreenLayout& layout = layout_;
  const Nanoseconds paint_cost = rows * 2 * kShape.planes * cost::kMemoryAccess;
  cpu_.Straight(cost::kMemoryAccess + paint_cost, [&](auto& access) {
    const int at = ByteOffset<kPacking>(access, layout, x, y);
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
