// The pick buffer: a segment of its own holding one byte per screen pixel (byte 320 y + x), the
// pick id of what was drawn last at that pixel. It is never shown.
#pragma once

#include <cstdint>

#include "board/pick_ids.h"
#include "board/plain_cost.h"
#include "platform/cpu.h"
#include "video/pixel_packing.h"

namespace sixtyfour {

class PickBuffer {
 public:
  static constexpr std::uint16_t kWidth = 320;
  static constexpr std::uint16_t kBytes = 64000;

  PickBuffer(Cpu& cpu, std::uint16_t segment) : cpu_(cpu), segment_(segment) {}

  // All 64000 bytes := 0.
  void Clear();
  // Pixels left..right of row y (on the screen, left <= right) get `id`.
  void WriteSpan(std::int16_t y, std::int16_t left, std::int16_t right, std::uint8_t id);
  // What WriteSpan costs: one string store a pixel.
  static Nanoseconds SpanCost(std::int16_t left, std::int16_t right) { return (right - left + 1) * cost::kStringElement; }
  // Inside straight code: WriteSpan's stores through `ids`, that code's accessor of Segment().
  template <PlainCost kPlainCost, typename Ids>
  static void WriteSpanIn(Ids& ids, std::int16_t y, std::int16_t left, std::int16_t right, std::uint8_t id) {
    const auto pixels = static_cast<std::uint16_t>(right - left + 1);
    const Nanoseconds plain_cost = kPlainCost == PlainCost::kCharged ? SpanCost(left, right) : 0;
    if (std::uint8_t* plain = ids.Plain(OffsetOf(left, y), pixels, plain_cost)) {
      FillPlainBytes(plain, static_cast<std::uint16_t>(id * 0x0101), pixels);
      return;
    }
    ids.StosB(OffsetOf(left, y), id, pixels);
  }
  // What WriteColumn costs: one write a row.
  static Nanoseconds ColumnCost(std::int16_t rows) { return rows * cost::kMemoryAccess; }
  // Inside straight code: WriteColumn's writes through `ids`, that code's accessor of Segment().
  template <PlainCost kPlainCost, typename Ids>
  static void WriteColumnIn(Ids& ids, std::int16_t x, std::int16_t top, std::int16_t rows, std::uint8_t id) {
    if (rows <= 0) return;
    const Nanoseconds plain_cost = kPlainCost == PlainCost::kCharged ? ColumnCost(rows) : 0;
    if (std::uint8_t* plain = ids.Plain(OffsetOf(x, top), (rows - 1) * kWidth + 1, plain_cost)) {
      for (int row = 0; row < rows; ++row) plain[row * kWidth] = id;
      return;
    }
    for (std::int16_t row = 0; row < rows; ++row) ids.Write8(OffsetOf(x, static_cast<std::int16_t>(top + row)), id);
  }
  std::uint16_t Segment() const { return segment_; }
  // Pixels (x, top) .. (x, top + rows - 1) (on the screen) get `id`, one write each.
  void WriteColumn(std::int16_t x, std::int16_t top, std::int16_t rows, std::uint8_t id);
  // The id of pixel (x, y); the offset y x 320 + x wraps inside the segment.
  std::uint8_t Read(std::int16_t x, std::int16_t y);
  // A mask of the ids under `rows` rows from row `top` on, from pixel `left` on: `bytes` bytes a row,
  // the rows one after another from `mask` on, with bit packing.PixelBits(p) of byte k set where the
  // id of pixel left + packing.PixelsPerByte() k + p is a floor's (pick_id::kFloorBit) or at most
  // `threshold`. Each byte is written after the ids of its pixels are read.
  void WriteMask(std::int16_t left, std::int16_t top, int rows, FarPtr mask, int bytes, PixelPacking packing,
                 std::uint8_t threshold);
  // Where pixel (x, y)'s id lies, for writes along a drawn row.
  FarPtr Address(std::int16_t x, std::int16_t y) const { return FarPtr{segment_, OffsetOf(x, y)}; }

 private:
  static std::uint16_t OffsetOf(std::int16_t x, std::int16_t y) {
    return static_cast<std::uint16_t>(y * kWidth + x);
  }
  static bool Shows(std::uint8_t id, std::uint8_t threshold) { return (id & pick_id::kFloorBit) || id <= threshold; }

  Cpu& cpu_;
  std::uint16_t segment_;
};

}  // namespace sixtyfour
