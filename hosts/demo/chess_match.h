// Chess against a UCI engine: the engine's legal moves judge the user's drops, its search gives
// the replies; castling, en passant and promotion are completed on the screen by the host.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/demo/board_screen.h"
#include "hosts/demo/chess_position.h"
#include "hosts/demo/match.h"
#include "hosts/demo/pgn.h"
#include "hosts/demo/uci_engine.h"

namespace sixtyfour::demo {

// Nodes the engine searches at each of the six playing levels.
inline constexpr std::array<std::uint64_t, 6> kLevelNodes{200, 1'000, 5'000, 20'000, 100'000, 500'000};

class ChessMatch final : public ComputerMatch {
 public:
  // A new game from the start of `opening` with its moves played; the user plays the side to move.
  // The engine outlives the match.
  ChessMatch(BoardScreen& screen, UciEngine& engine, std::uint64_t nodes, const ChessGameRecord& opening = {});

  GameKind kind() const override { return GameKind::kChess; }
  const BoardArray& board() const override { return position_.board(); }
  MatchStatus Status() const override;
  void UserDropped(int from, int to) override;
  void ComputerMoves() override;
  void TakeBack() override;
  void OfferDraw() override;
  void SetLevel(int level) override;
  void Hint() override;

  const ChessPosition& position() const { return position_; }
  // The game so far, as a PGN file records it: the user named "Player", the engine by its name.
  ChessGameRecord Record() const;

 private:
  // Plays a legal move and completes on the screen what the driver has not shown yet: the whole
  // move (`dragged` false) or what follows the dragged piece (rook, pawn taken en passant, promotion).
  void Play(const std::string& uci_move, bool dragged);
  // The promotion piece the user chooses from the promotion menu: "q", "r", "b" or "n".
  std::string AskPromotion();
  void ShowStatus() override;
  void AnnounceResult() override;

  BoardScreen& screen_;
  UciEngine& engine_;
  std::uint64_t nodes_;
  ChessPosition position_;
  std::string start_fen_;
  std::vector<ChessPosition> history_;  // the position before each move played
  std::vector<std::string> san_;        // each move played, with its check mark
  std::vector<std::string> uci_;        // the same in UCI notation
  std::vector<std::string> legal_moves_;
  bool drawn_ = false;
};

}  // namespace sixtyfour::demo
