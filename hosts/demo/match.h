// One game as the demo host plays it on the driver's board: what the user may lift, what happens
// when the user drops a piece, the computer's moves and the state the icons show.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "hosts/demo/board_terms.h"
#include "hosts/demo/game_reasons.h"

namespace sixtyfour::demo {

enum class GameKind { kChess, kDraughts };

struct MatchStatus {
  Side to_move = Side::kNegative;
  bool check = false;
  bool over = false;
  std::optional<Side> winner;       // when over; nothing for a draw
  std::optional<DrawReason> drawn;  // when over without a winner: why
};

// The message that tells a refusal, and the one that tells why a game is drawn (language_menus.h).
int RefusalMenu(MoveRefusal refusal);
int DrawnMenu(DrawReason reason);

class Match {
 public:
  virtual ~Match() = default;

  virtual GameKind kind() const = 0;
  // The position as the host holds it; the driver's board array agrees after every call below.
  virtual const BoardArray& board() const = 0;
  virtual MatchStatus Status() const = 0;

  // Whether the user may lift the piece on `square` now.
  virtual bool MayLift(int square) const = 0;
  // The user dragged the piece on `from` to `to` (another square) and the driver has moved it:
  // the match accepts the move and completes it on the screen, or puts it back.
  virtual void UserDropped(int from, int to) = 0;
  // The user typed a move (typed_moves.h) and Enter: the match slides the piece as it shows the
  // computer's moves, or tells why it refuses the move. Nothing happens once the game is over.
  virtual void UserTyped(std::string_view text) = 0;
  // Whether the computer is to move now.
  virtual bool ComputerToMove() const = 0;
  // The computer plays a move for the side to move, shown with service 25.
  virtual void ComputerMoves() = 0;

  // The commands of the bar; each does nothing where the game has no use for it.
  virtual void TakeBack() {}
  virtual void ChangeSides() {}
  virtual void Resign() {}
  virtual void OfferDraw() {}
  virtual void SetLevel(int /*level*/) {}
  // Shows the move the computer would play for the user: the piece slides there and back.
  virtual void Hint() {}
  // The side the user plays; nothing where the user moves both.
  virtual std::optional<Side> user_side() const { return std::nullopt; }
};

// A match of the user against the computer: the user moves one side's pieces (White, the side
// that moves first, unless the sides are changed), the computer the other's.
class ComputerMatch : public Match {
 public:
  bool MayLift(int square) const override;
  bool ComputerToMove() const override;
  void ChangeSides() override { user_side_ = Opponent(user_side_); }
  void Resign() override;

  std::optional<Side> user_side() const override { return user_side_; }

 protected:
  virtual void ShowStatus() = 0;
  virtual void AnnounceResult() = 0;

  Side user_side_ = Side::kNegative;
  bool resigned_ = false;
};

// Where a take-back returns to in `history` (the position before each move played): the position
// before the user's last move. Nothing when the user has not moved yet.
template <typename Position>
std::optional<std::size_t> LastUserTurn(const std::vector<Position>& history, Side user) {
  std::size_t keep = history.size();
  while (keep > 0 && history[keep - 1].side_to_move() != user) --keep;
  if (keep == 0) return std::nullopt;
  return keep - 1;
}

}  // namespace sixtyfour::demo
