#include "board/pick_buffer.h"

namespace sixtyfour {

void PickBuffer::Clear() { cpu_.StosW(FarPtr{segment_, 0}, 0, kBytes / 2); }

// A span or a column goes straight in plain bytes when nothing can happen before it ends.
void PickBuffer::WriteSpan(std::int16_t y, std::int16_t left, std::int16_t right, std::uint8_t id) {
  const auto pixels = static_cast<std::uint16_t>(right - left + 1);
  const FarPtr at = Address(left, y);
  if (std::uint8_t* plain = cpu_.PlainBytes(at, pixels, pixels * cost::kStringElement)) {
    FillHostBytes(plain, static_cast<std::uint16_t>(id * 0x0101), pixels);
    return;
  }
  cpu_.StosB(at, id, pixels);
}

std::uint8_t PickBuffer::Read(std::int16_t x, std::int16_t y) { return cpu_.Read8(FarPtr{segment_, OffsetOf(x, y)}); }

void PickBuffer::WriteColumn(std::int16_t x, std::int16_t top, std::int16_t rows, std::uint8_t id) {
  if (rows <= 0) return;
  if (std::uint8_t* plain = cpu_.PlainBytes(Address(x, top), (rows - 1) * kWidth + 1, rows * cost::kMemoryAccess)) {
    for (int row = 0; row < rows; ++row) plain[row * kWidth] = id;
    return;
  }
  for (std::int16_t row = 0; row < rows; ++row) cpu_.Write8(Address(x, static_cast<std::int16_t>(top + row)), id);
}

}  // namespace sixtyfour
