// Draughts against the host's own opponent: the user plays the side that moves first, from the
// near rows; a drop is accepted when a legal move runs from the lifted square to the drop square.
#pragma once

#include <vector>

#include "hosts/demo/board_screen.h"
#include "hosts/demo/draughts.h"
#include "hosts/demo/match.h"

namespace sixtyfour::demo {

// Why a move the user dropped is none of the legal ones: kCaptureForced while a capture is there to
// be made, kCannotGoThere otherwise.
MoveRefusal WhyRefused(const Draughts& position);

class DraughtsMatch final : public ComputerMatch {
 public:
  // A game from `start` (the starting position by default).
  explicit DraughtsMatch(BoardScreen& screen, const Draughts& start = Draughts());

  GameKind kind() const override { return GameKind::kDraughts; }
  const BoardArray& board() const override { return position_.board(); }
  MatchStatus Status() const override;
  void UserDropped(int from, int to) override;
  void UserTyped(std::string_view text) override;
  void ComputerMoves() override;
  void TakeBack() override;
  void Hint() override;
  // The computer takes a draw when the material stands level (Draughts::MaterialLevel).
  void OfferDraw() override;

 private:
  // Plays `move` and shows it with service 25, as the opponent's moves are shown.
  void PlaySliding(const DraughtsMove& move);
  void ShowStatus() override;
  void AnnounceResult() override;

  BoardScreen& screen_;
  Draughts position_;
  std::vector<Draughts> history_;  // the position before each move played
  bool drawn_ = false;             // by agreement
};

}  // namespace sixtyfour::demo
