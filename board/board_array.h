// The board array: 100 signed bytes in square index order (10 x row + column, rows and columns
// 0..9), the border squares holding 1 and the 64 playable squares a piece code or 0.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/cpu.h"
#include "platform/segment_access.h"

namespace sixtyfour {

inline constexpr std::uint8_t kSquareCount = 100;
inline constexpr std::int8_t kEmpty = 0;
inline constexpr std::int8_t kBorder = 1;

constexpr bool IsPlayableSquare(std::uint16_t square) {
  const std::uint16_t row = square / 10;
  const std::uint16_t column = square % 10;
  return square < kSquareCount && row >= 1 && row <= 8 && column >= 1 && column <= 8;
}

// The piece type index 0..11 of a piece code: code - 2 for 2..7, 4 - code for -2..-7; nothing
// for any other code.
constexpr std::optional<std::uint8_t> PieceTypeIndex(std::int8_t code) {
  // BUGFIX: the formula in full: c > 0 gives c - 2, so codes 8..13 name images 6..11 (the same
  // images as -2..-7); only an index outside 0..11 is not drawn.
  if (code >= 2 && code <= 13) return static_cast<std::uint8_t>(code - 2);
  if (code <= -2 && code >= -7) return static_cast<std::uint8_t>(4 - code);
  return std::nullopt;
}

class BoardArray {
 public:
  BoardArray(Cpu& cpu, std::uint16_t data_segment) : data_(cpu, data_segment) {}

  // Program start: the border and the chess starting position.
  void Load();
  // Service 20: every entry that is not the border value becomes empty.
  void Clear();

  // The entry of `square`; outside the array the border value.
  std::int8_t At(std::uint16_t square);
  // Sets the entry of `square`; nothing outside the array.
  void Set(std::uint16_t square, std::int8_t code);

 private:
  // The entry's offset in the data segment.
  static std::uint16_t Entry(std::uint16_t square);

  SegmentAccess data_;
};

}  // namespace sixtyfour
