// English draughts on the 8 × 8 board in the driver's board terms: men move diagonally forward
// one step, kings one step either way, captures are forced and continue while the jumping piece
// can jump again, and a man reaching the far row is crowned and its move ends there.
//
// Play is on the squares with row + column odd, which the driver draws dark in orientations 0 and 2:
// seen in orientation 0, from row 8, the player's near-left corner (square 81) is one of them, as
// the rules of the game have it. Men are code ±2 and kings ±7. The positive side starts on
// rows 1 to 3 and moves up the rows; the negative side starts on rows 6 to 8, moves down the
// rows, and moves first.
#pragma once

#include <optional>
#include <vector>

#include "hosts/demo/board_terms.h"
#include "hosts/demo/game_reasons.h"

namespace sixtyfour::demo {

inline constexpr std::int8_t kDraughtsMan = 2;
inline constexpr std::int8_t kDraughtsKing = 7;

constexpr bool IsDarkSquare(int square) { return IsPlayable(square) && (RowOf(square) + ColumnOf(square)) % 2 == 1; }

// The move-count rule: the game is drawn once each side has made this many moves in a row without
// a capture and without moving a man (only kings moving about).
inline constexpr int kDraughtsQuietMovesForDraw = 40;

struct DraughtsMove {
  std::vector<int> path;    // the squares the piece visits, first to last: 33, 55, 77
  std::vector<int> jumped;  // the squares of the pieces it takes, in order: 44, 66
  bool operator==(const DraughtsMove&) const = default;
};

// What the screen needs for one move: service 25 with `path` (the driver takes the jumped pieces
// off itself), then, for a crowning, service 5 with `crowned_code` on the last square and service
// 24 to redraw. After the user dragged the piece (service 28) the driver has moved it but taken
// nothing off: the host empties the jumped squares with service 5 and redraws with service 24.
struct DraughtsMoveDisplay {
  MovePath path;
  std::optional<int> crowned_code;  // the king code of the last square (CL = −code)
  bool operator==(const DraughtsMoveDisplay&) const = default;
};

class Draughts {
 public:
  // The starting position: twelve men a side, the negative side to move.
  Draughts();
  // A set-up position. Throws std::invalid_argument unless every border square holds the border
  // value, every light square 0 and every dark square 0, a man or a king.
  Draughts(const BoardArray& board, Side side_to_move);

  const BoardArray& board() const { return board_; }
  Side side_to_move() const { return side_to_move_; }
  // Moves of either side since the last capture or move of a man (0 for a set-up position).
  int quiet_plies() const { return quiet_plies_; }
  // The same pieces on the same squares with the same side to move.
  bool SamePosition(const Draughts& other) const {
    return board_ == other.board_ && side_to_move_ == other.side_to_move_;
  }

  // Every legal move of the side to move: only captures when there is one. In a fixed order:
  // by first square, then by direction.
  std::vector<DraughtsMove> LegalMoves() const;
  // Each side has as many men and as many kings as the other.
  bool MaterialLevel() const;
  // The side to move has no move and so has lost.
  bool GameOver() const { return LegalMoves().empty(); }

  // Plays `move`, which must be one of LegalMoves() (else std::invalid_argument, nothing changed).
  DraughtsMoveDisplay Apply(const DraughtsMove& move);

 private:
  // Appends the simple moves of the piece on `square`.
  void AddSteps(int square, std::vector<DraughtsMove>& moves) const;
  // Appends every capture that continues `partial`, whose piece `code` stands on its last square.
  void AddCaptures(std::int8_t code, DraughtsMove& partial, std::vector<DraughtsMove>& moves) const;

  BoardArray board_;
  Side side_to_move_ = Side::kNegative;
  int quiet_plies_ = 0;
};

// Drawn by rule, and by which: `position` stands for the third time with the same side to move
// (`history` holding the positions before each move played), or the move-count rule has run out.
std::optional<DrawReason> DraughtsDrawnByRule(const std::vector<Draughts>& history, const Draughts& position);

}  // namespace sixtyfour::demo
