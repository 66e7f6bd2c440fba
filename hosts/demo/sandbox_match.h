// Chess without an engine: every drop stands, either side may move, the computer never moves.
#pragma once

#include "hosts/demo/board_screen.h"
#include "hosts/demo/chess_position.h"
#include "hosts/demo/match.h"

namespace sixtyfour::demo {

class SandboxMatch final : public Match {
 public:
  // The chess starting position.
  explicit SandboxMatch(BoardScreen& screen);

  GameKind kind() const override { return GameKind::kChess; }
  const BoardArray& board() const override { return board_; }
  MatchStatus Status() const override { return MatchStatus{}; }
  bool MayLift(int square) const override;
  void UserDropped(int from, int to) override;
  bool ComputerToMove() const override { return false; }
  void ComputerMoves() override {}

 private:
  BoardArray board_;
};

}  // namespace sixtyfour::demo
