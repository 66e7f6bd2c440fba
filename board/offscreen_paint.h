// The board's paint in the off-screen copy, over the adapter's layout of it: the clear, the span
// (its two end bytes through edge masks, the whole bytes between as one string store a plane) and
// the strip column (one single-pixel mask down the rows).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/cpu.h"
#include "platform/row_bytes.h"
#include "platform/segment_access.h"
#include "video/board_ops.h"
#include "video/display_geometry.h"
#include "video/pixel_packing.h"

namespace sixtyfour {

// Pixels left..right of row y, both included.
struct PixelSpan {
  std::int16_t y, left, right;
};

// Pixels (x, y) .. (x, y + rows - 1).
struct ColumnRun {
  std::int16_t x, y;
  std::uint8_t rows;
};

class OffscreenPaint {
 public:
  // `layout`: how the off-screen copy holds its pixels; `rows`: its row table, a word a row (the
  // offset of the row's first byte).
  OffscreenPaint(Cpu& cpu, const DisplayGeometry& layout, FarPtr rows, const BoardForm& form);

  // Every pixel := colour 0.
  void Clear() { offscreen_.FillWords(0, 0, static_cast<std::uint16_t>(layout_.planes * layout_.plane_bytes / 2)); }
  // The span's pixels (on the screen, left <= right) get the selector's colour: a read of the row
  // table, then the span's bytes of every plane.
  void FillSpan(const PixelSpan& span, BoardSelector selector) {
    if (layout_.planes == 1) {
      FillSpanIn<1>(span, ColourOf(selector));
    } else {
      FillSpanIn<kMostPlanes>(span, ColourOf(selector));
    }
  }
  // The column's pixels (on the screen) get the selector's colour: a read of the row table, then
  // row by row every plane's byte.
  void PaintColumn(const ColumnRun& column, BoardSelector selector) {
    if (layout_.planes == 1) {
      PaintColumnIn<1>(column, ColourOf(selector));
    } else {
      PaintColumnIn<kMostPlanes>(column, ColourOf(selector));
    }
  }

 private:
  static constexpr int kMostPlanes = 4;
  // A selector's colour as each plane's byte of pixels of it.
  using PlaneBytes = std::array<std::uint8_t, kMostPlanes>;

  // The two shapes an off-screen copy has, by its planes: one plane of two-bit pixels, or four
  // planes of one-bit pixels. The paint is compiled for each.
  template <int kPlanes>
  static constexpr PixelPacking kPackingOf = kPlanes == 1 ? kTwoBitPixels : kOneBitPixels;

  template <int kPlanes>
  void FillSpanIn(const PixelSpan& span, const PlaneBytes& colour) {
    constexpr PixelPacking kPacking = kPackingOf<kPlanes>;
    const int first = RowStart(span.y) + kPacking.ByteIndex(span.left);
    offscreen_.MergeSpan<kPlanes>(first, RowSpanOf(kPacking, span.left, span.right), FirstPlanes<kPlanes>(colour), layout_.plane_bytes);
  }
  template <int kPlanes>
  void PaintColumnIn(const ColumnRun& column, const PlaneBytes& colour) {
    constexpr PixelPacking kPacking = kPackingOf<kPlanes>;
    const int at = RowStart(column.y) + kPacking.ByteIndex(column.x);
    offscreen_.MergeColumn<kPlanes>(at, kPacking.PixelBits(kPacking.PixelInByte(column.x)), column.rows, layout_.bytes_per_row,
                                    FirstPlanes<kPlanes>(colour), layout_.plane_bytes);
  }

  const PlaneBytes& ColourOf(BoardSelector selector) const {
    const auto index = static_cast<std::size_t>(selector);
    return colours_[index < colours_.size() ? index : 0];
  }
  template <int kPlanes>
  static std::array<std::uint8_t, kPlanes> FirstPlanes(const PlaneBytes& colour) {
    std::array<std::uint8_t, kPlanes> first;
    std::copy_n(colour.begin(), kPlanes, first.begin());
    return first;
  }
  // The offset of row y's first byte: a read of the row table.
  int RowStart(std::int16_t y) { return row_table_.Read16(rows_offset_ + 2 * (y & 0xFF)); }

  DisplayGeometry layout_;
  std::uint16_t rows_offset_;
  SegmentAccess row_table_;
  SegmentAccess offscreen_;
  std::array<PlaneBytes, 5> colours_{};
};

}  // namespace sixtyfour
