// The driver's board terms as the demo host's games use them: the 100-entry board array, square
// index 10 × row + column, the two sides and the move path string of the move service.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sixtyfour::demo {

// Square index s = 10 × row + column; rows and columns 1..8 are playable, 0 and 9 the border.
using BoardArray = std::array<std::int8_t, 100>;

inline constexpr std::int8_t kBorderValue = 1;

constexpr int RowOf(int square) { return square / 10; }
constexpr int ColumnOf(int square) { return square % 10; }
constexpr int SquareAt(int row, int column) { return 10 * row + column; }

constexpr bool IsPlayable(int square) {
  return square >= 11 && square <= 88 && ColumnOf(square) >= 1 && ColumnOf(square) <= 8;
}

// The border value for a square outside the array, so that stepping off the board is always safe.
constexpr std::int8_t At(const BoardArray& board, int square) {
  return square >= 0 && square < static_cast<int>(board.size()) ? board[static_cast<std::size_t>(square)]
                                                                 : kBorderValue;
}

// Every square 0 except the border, which holds the border value.
constexpr BoardArray EmptyBoard() {
  BoardArray board{};
  for (int s = 0; s < static_cast<int>(board.size()); ++s) {
    board[static_cast<std::size_t>(s)] = IsPlayable(s) ? 0 : kBorderValue;
  }
  return board;
}

// Positive piece codes belong to the side that starts on rows 1 and 2 (1 to 3 in draughts),
// negative codes to the side that starts on rows 7 and 8 (6 to 8).
enum class Side { kPositive, kNegative };

constexpr Side Opponent(Side side) { return side == Side::kPositive ? Side::kNegative : Side::kPositive; }
constexpr int SignOf(Side side) { return side == Side::kPositive ? 1 : -1; }
constexpr bool BelongsTo(std::int8_t code, Side side) { return side == Side::kPositive ? code > 1 : code < -1; }

// The string of the move service: square indexes, each a piece moves from to the next, ended by a
// 0 byte, ready to be placed at ES:DI.
using MovePath = std::vector<std::uint8_t>;

inline MovePath MakeMovePath(const std::vector<int>& squares) {
  MovePath path;
  for (int square : squares) path.push_back(static_cast<std::uint8_t>(square));
  path.push_back(0);
  return path;
}

}  // namespace sixtyfour::demo
