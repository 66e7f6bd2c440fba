// The pick buffer: a segment of its own holding one byte per screen pixel (byte 320 y + x), the
// pick id of what was drawn last at that pixel. It is never shown.
#pragma once

#include <cstdint>

#include "platform/cpu.h"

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
  // Pixels (x, top) .. (x, top + rows - 1) (on the screen) get `id`, one write each.
  void WriteColumn(std::int16_t x, std::int16_t top, std::int16_t rows, std::uint8_t id);
  // The id of pixel (x, y); the offset y x 320 + x wraps inside the segment.
  std::uint8_t Read(std::int16_t x, std::int16_t y);
  // Where pixel (x, y)'s id lies, for writes along a drawn row.
  FarPtr Address(std::int16_t x, std::int16_t y) const { return FarPtr{segment_, OffsetOf(x, y)}; }

 private:
  static std::uint16_t OffsetOf(std::int16_t x, std::int16_t y) {
    return static_cast<std::uint16_t>(y * kWidth + x);
  }

  Cpu& cpu_;
  std::uint16_t segment_;
};

}  // namespace sixtyfour
