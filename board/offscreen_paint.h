// The board's paint in the off-screen copy, over the adapter's layout of it: the clear, the span
// (its two end bytes through edge masks, the whole bytes between as one string store a plane) and
// the strip column (one single-pixel mask down the rows). Each runs as one piece of straight code.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "board/plain_cost.h"
#include "board/span_words.h"
#include "platform/cpu.h"
#include "video/board_ops.h"
#include "video/pixel_packing.h"

namespace sixtyfour {

// Pixels left..right of row y, both included.
struct RowSpan {
  std::int16_t y, left, right;
};

// Pixels (x, y) .. (x, y + rows - 1).
struct ColumnRun {
  std::int16_t x, y;
  std::uint8_t rows;
};

class OffscreenPaint {
 public:
  OffscreenPaint(Cpu& cpu, const OffscreenLayout& layout, const BoardForm& form);

  // Every pixel := colour 0.
  void Clear();
  // Pixels left..right of row y (on the screen, left <= right) get the selector's colour.
  void FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector);
  // What FillSpan's straight step may cost: its read of the row table and its paint.
  Nanoseconds SpanBound(std::int16_t left, std::int16_t right) const {
    return cost::kMemoryAccess + (layout_.planes == 1 ? PaintCost<kPacked>(left, right) : PaintCost<kPlanar>(left, right));
  }
  // Pixels (x, y) .. (x, y + rows - 1) (on the screen) get the selector's colour.
  void PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector);
  // What PaintColumn's straight step may cost: its read of the row table and its paint.
  Nanoseconds ColumnBound(std::uint8_t rows) const { return cost::kMemoryAccess + rows * 2 * layout_.planes * cost::kMemoryAccess; }
  // Inside straight code run through `access`: each span (on the screen, left <= right) or column
  // (on the screen) painted as FillSpan or PaintColumn paints it, then after(it); the row table's
  // and the copy's segments looked up once for them all.
  template <PlainCost kPlainCost, typename Access, typename Run, typename After>
  void PaintIn(Access& access, std::span<const Run> runs, BoardSelector selector, After&& after) {
    if (layout_.planes == 1) {
      PaintRunsIn<kPacked, kPlainCost>(access, runs, PatternOf(selector), after);
    } else {
      PaintRunsIn<kPlanar, kPlainCost>(access, runs, PatternOf(selector), after);
    }
  }

 private:
  static constexpr int kMostPlanes = 4;
  // A word of bytes whose every pixel has one selector's colour, plane by plane.
  using Pattern = std::array<std::uint64_t, kMostPlanes>;

  // The two shapes an off-screen copy has: one plane of two-bit pixels, or four planes of one-bit
  // pixels. The paint is compiled for each, so that its plane loops and masks are constants.
  struct Shape {
    int planes = 1;
    int bits_per_pixel = 1;
    constexpr bool operator==(const Shape&) const = default;
  };
  static constexpr Shape kPacked{1, 2};
  static constexpr Shape kPlanar{4, 1};

  const Pattern& PatternOf(BoardSelector selector) const;
  // One edge byte a plane when one byte holds the span, else two and the whole bytes between.
  template <Shape kShape>
  static constexpr Nanoseconds PaintCost(std::int16_t left, std::int16_t right) {
    constexpr PixelPacking kPacking{kShape.bits_per_pixel};
    const int last = kPacking.ByteIndex(right) - kPacking.ByteIndex(left);
    constexpr Nanoseconds kMergeCost = 2 * kShape.planes * cost::kMemoryAccess;
    return last == 0 ? kMergeCost : 2 * kMergeCost + kShape.planes * (last - 1) * cost::kStringElement;
  }
  // Each span or column painted, then after(it); the row table's and the copy's segments looked up
  // once for them all.
  template <Shape kShape, PlainCost kPlainCost, typename Run, typename Access, typename After>
  void PaintRunsIn(Access& access, std::span<const Run> runs, const Pattern& pattern, After&& after) const {
    auto rows = access.InSegment(layout_.row_table.segment);
    // A batch that counts its plain accesses itself reads the table's 256 entries straight where
    // they are plain bytes.
    RowTable<decltype(rows)> table{rows, layout_.row_table.offset,
                                   kPlainCost == PlainCost::kCountedByBatch ? rows.Plain(layout_.row_table.offset, 2 * 256, 0) : nullptr};
    auto offscreen = access.InSegment(layout_.segment);
    for (const Run& run : runs) {
      Paint<kShape, kPlainCost>(table, offscreen, run, pattern);
      after(run);
    }
  }
  // The row table's entries, through straight code's accessor of its segment, or from its plain
  // bytes.
  template <typename Rows>
  struct RowTable {
    Rows& rows;
    std::uint16_t offset;
    const std::uint8_t* plain;  // nullptr: each entry read through `rows`
    [[gnu::always_inline]] int Entry(std::int16_t y) {
      const int at = 2 * (y & 0xFF);
      return plain ? plain[at] | plain[at + 1] << 8 : rows.Read16(offset + at);
    }
  };
  template <Shape kShape, PlainCost kPlainCost, typename Rows, typename Offscreen>
  void Paint(RowTable<Rows>& rows, Offscreen& offscreen, const RowSpan& span, const Pattern& pattern) const;
  // The offset of pixel x's byte of row y: a read of the row table.
  template <PixelPacking kPacking, typename Rows>
  [[gnu::always_inline]] static int ByteOffset(RowTable<Rows>& rows, std::int16_t x, std::int16_t y) {
    return rows.Entry(y) + kPacking.ByteIndex(static_cast<std::uint16_t>(x));
  }
  // Sets the `mask` bits of the byte at `offset` of every plane to the pattern's bits. Inlined into
  // each straight run, whose accessors then stay in registers.
  template <int kPlanes, typename Offscreen>
  [[gnu::always_inline]] static void MergeByte(Offscreen& offscreen, const OffscreenLayout& layout, int offset, std::uint8_t mask,
                                               const Pattern& pattern) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      offscreen.Update8(static_cast<std::uint16_t>(plane * layout.plane_bytes + offset), static_cast<std::uint8_t>(~mask),
                        static_cast<std::uint8_t>(pattern[plane]) & mask);
    }
  }
  template <Shape kShape, PlainCost kPlainCost, typename Rows, typename Offscreen>
  void Paint(RowTable<Rows>& rows_table, Offscreen& offscreen, const ColumnRun& column, const Pattern& pattern) const;

  Cpu& cpu_;
  OffscreenLayout layout_;
  std::array<Pattern, 5> patterns_{};
};

template <OffscreenPaint::Shape kShape, PlainCost kPlainCost, typename Rows, typename Offscreen>
void OffscreenPaint::Paint(RowTable<Rows>& rows, Offscreen& offscreen, const RowSpan& span, const Pattern& pattern) const {
  constexpr PixelPacking kPacking{kShape.bits_per_pixel};
  const OffscreenLayout& layout = layout_;
  const int first = ByteOffset<kPacking>(rows, span.left, span.y);
  // The same bytes as the stores below, a word at a time straight into the plain bytes when every
  // plane's part is there.
  const SpanWords words(kPacking, span.left, span.right);
  const Nanoseconds plain_cost = kPlainCost == PlainCost::kCharged ? PaintCost<kShape>(span.left, span.right) : 0;
  if (std::uint8_t* bytes = offscreen.Plain(first, (kShape.planes - 1) * layout.plane_bytes + words.Extent(), plain_cost)) {
    // Unrolled, the planes' colour words are held in registers rather than read again after each
    // plane's stores.
    std::array<std::uint64_t, kShape.planes> colours;
    for (int plane = 0; plane < kShape.planes; ++plane) colours[plane] = pattern[plane];
    const int plane_bytes = layout.plane_bytes;
#pragma GCC unroll 4
    for (int plane = 0; plane < kShape.planes; ++plane) words.Fill(bytes + plane * plane_bytes, colours[plane]);
    return;
  }
  ForSpanBytes(
      kPacking, span.left, span.right,
      [&](int byte, std::uint8_t mask) { MergeByte<kShape.planes>(offscreen, layout, first + byte, mask, pattern); },
      [&](int byte, int count) {
        for (int plane = 0; plane < kShape.planes; ++plane) {
          offscreen.StosB(static_cast<std::uint16_t>(plane * layout.plane_bytes + first + byte),
                          static_cast<std::uint8_t>(pattern[plane]), static_cast<std::uint16_t>(count));
        }
      });
}

template <OffscreenPaint::Shape kShape, PlainCost kPlainCost, typename Rows, typename Offscreen>
void OffscreenPaint::Paint(RowTable<Rows>& rows_table, Offscreen& offscreen, const ColumnRun& column, const Pattern& pattern) const {
  constexpr PixelPacking kPacking{kShape.bits_per_pixel};
  const OffscreenLayout& layout = layout_;
  const std::int16_t x = column.x;
  const std::uint8_t rows = column.rows;
  const Nanoseconds paint_cost = rows * 2 * kShape.planes * cost::kMemoryAccess;
  const int at = ByteOffset<kPacking>(rows_table, x, column.y);
  const std::uint8_t mask = kPacking.PixelBits(kPacking.PixelInByte(x));
  // Copies, which the byte stores cannot alias, keep the loop in registers.
  const Pattern colour = pattern;
  const OffscreenLayout here = layout;
  const int extent = rows == 0 ? 0 : (kShape.planes - 1) * here.plane_bytes + (rows - 1) * here.bytes_per_row + 1;
  if (std::uint8_t* bytes = offscreen.Plain(at, extent, kPlainCost == PlainCost::kCharged ? paint_cost : 0)) {
    // Row by row, every plane's byte at once: the bits to keep and each plane's bits to set stay in
    // registers.
    const auto keep = static_cast<std::uint8_t>(~mask);
    std::array<std::uint8_t, kShape.planes> sets;
    for (int plane = 0; plane < kShape.planes; ++plane) sets[plane] = static_cast<std::uint8_t>(colour[plane] & mask);
    for (int row = 0; row < rows; ++row, bytes += here.bytes_per_row) {
#pragma GCC unroll 4
      for (int plane = 0; plane < kShape.planes; ++plane) {
        std::uint8_t& byte = bytes[plane * here.plane_bytes];
        byte = static_cast<std::uint8_t>((byte & keep) | sets[plane]);
      }
    }
    return;
  }
  for (int row = 0; row < rows; ++row) MergeByte<kShape.planes>(offscreen, here, at + row * here.bytes_per_row, mask, colour);
}

}  // namespace sixtyfour
