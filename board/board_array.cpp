/*
 * Keeps the 100-entry board table in the driver's data segment: Load writes the border and the
 * starting pieces, Clear empties the squares, and At and Set turn an index outside the table into
 * a border reading or no write.
 */
#include "board/board_array.h"

#include <array>

#include "board/board_area.h"

namespace sixtyfour {

namespace {

constexpr std::array<std::int8_t, 8> kBackRow{5, 3, 4, 6, 7, 4, 3, 5};

// The border test comes first, so column - 1 stays within 0..7: square 11 gives 5 and square 81
// gives -5.
constexpr std::int8_t StartingCode(std::uint16_t square) {
  if (!IsPlayableSquare(square)) return kBorder;
  const std::uint16_t row = square / 10;
  const std::uint16_t column = square % 10;
  switch (row) {
    case 1: return kBackRow[column - 1];
    case 2: return 2;
    case 7: return -2;
    case 8: return static_cast<std::int8_t>(-kBackRow[column - 1]);
    default: return kEmpty;
  }
}

}  // namespace

std::uint16_t BoardArray::Entry(std::uint16_t square) {
  return board_area::At(static_cast<std::uint16_t>(board_area::kBoardArray + square));
}

void BoardArray::Load() {
  for (std::uint16_t square = 0; square < kSquareCount; ++square) {
    data_.Write8(Entry(square), static_cast<std::uint8_t>(StartingCode(square)));
  }
}

void BoardArray::Clear() {
  // Index 0 and 89..99 are border squares and are not visited.
  for (std::uint16_t square = 88; square >= 1; --square) {
    if (At(square) != kBorder) Set(square, kEmpty);
  }
}

std::int8_t BoardArray::At(std::uint16_t square) {
  if (square >= kSquareCount) return kBorder;
  // The cast brings back the sign: -2 is stored as 0xFE.
  return static_cast<std::int8_t>(data_.Read8(Entry(square)));
}

void BoardArray::Set(std::uint16_t square, std::int8_t code) {
  if (square < kSquareCount) data_.Write8(Entry(square), static_cast<std::uint8_t>(code));
}

}  // namespace sixtyfour
