#include "board/pick_buffer.h"

namespace sixtyfour {

void PickBuffer::Clear() { cpu_.StosW(FarPtr{segment_, 0}, 0, kBytes / 2); }

void PickBuffer::WriteSpan(std::int16_t y, std::int16_t left, std::int16_t right, std::uint8_t id) {
  const auto pixels = static_cast<std::uint16_t>(right - left + 1);
  cpu_.Straight(pixels * cost::kStringElement,
                [&](auto& access) { access.StosB(FarPtr{segment_, OffsetOf(left, y)}, id, pixels); });
}

std::uint8_t PickBuffer::Read(std::int16_t x, std::int16_t y) { return cpu_.Read8(FarPtr{segment_, OffsetOf(x, y)}); }

void PickBuffer::WriteColumn(std::int16_t x, std::int16_t top, std::int16_t rows, std::uint8_t id) {
  cpu_.Straight(rows * cost::kMemoryAccess, [&](auto& access) {
    for (std::int16_t row = 0; row < rows; ++row) {
      access.Write8(FarPtr{segment_, OffsetOf(x, static_cast<std::int16_t>(top + row))}, id);
    }
  });
}

}  // namespace sixtyfour
