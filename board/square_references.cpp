/*
 * Keeps a table in the data segment that maps a square index to the offset of its grid point. Load
 * fills it from Reference, writing 0 where Reference gives nothing, and GridPointOffset reads that
 * 0 back as an empty result, so Load has to run before any lookup.
 */
#include "board/square_references.h"

namespace sixtyfour {

std::optional<std::uint16_t> SquareReferences::GridPointOffset(std::uint16_t square) {
  if (square >= kSquareCount) return std::nullopt;
  const std::uint16_t entry = data_.Read16(board_area::At(static_cast<std::uint16_t>(board_area::kSquareReferences + 2 * square)));
  if (entry == 0) return std::nullopt;
  return entry;
}

std::optional<GridIndex> SquareReferences::Reference(std::uint16_t square) {
  const std::uint16_t row = square / 10;
  const std::uint16_t column = square % 10;
  // Square 34 gives row 3, column 4 and so (2, 3); rejecting row 0 and column 0 keeps the
  // subtractions from wrapping.
  if (square >= kSquareCount || row < 1 || column < 1 || column > 8) return std::nullopt;
  return GridIndex{static_cast<std::uint8_t>(row - 1), static_cast<std::uint8_t>(column - 1)};
}

void SquareReferences::Load() {
  for (std::uint16_t square = 0; square < kSquareCount; ++square) {
    std::uint16_t entry = 0;
    if (const auto grid = Reference(square)) {
      entry = board_area::At(static_cast<std::uint16_t>(board_area::kRowLines + grid->row_line * board_area::kLineBytes +
                                                        grid->point * board_area::kPointBytes));
    }
    data_.Write16(board_area::At(static_cast<std::uint16_t>(board_area::kSquareReferences + 2 * square)), entry);
  }
}

}  // namespace sixtyfour
