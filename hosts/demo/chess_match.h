// Chess on the driver's board with the host's own rules: against a UCI engine, which only searches
// (its replies are judged like the user's moves), or between two players at one mouse when there
// is no engine or the engine has failed. Castling, en passant and promotion are completed on the
// screen by the host.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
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

// What the host does while the engine searches: passes a little of the game's time (the machine
// runs, the user may stop the search) and says until when the engine's answer may then be awaited.
// Without one the answer is awaited at once and a search takes none of the game's time.
using EngineWait = std::function<std::chrono::steady_clock::time_point(UciEngine& engine)>;

class ChessMatch final : public ComputerMatch {
 public:
  // A new game from the start of `opening` with its moves played (moves the rules refuse throw
  // std::invalid_argument); against `engine` the user plays the side to move, without one (null)
  // two players move in turn. The engine outlives the match; `wait` is called while it searches.
  ChessMatch(BoardScreen& screen, UciEngine* engine, std::uint64_t nodes, const ChessGameRecord& opening = {},
             EngineWait wait = {});

  GameKind kind() const override { return GameKind::kChess; }
  const BoardArray& board() const override { return position_.board(); }
  MatchStatus Status() const override;
  bool MayLift(int square) const override;
  bool ComputerToMove() const override;
  void UserDropped(int from, int to) override;
  void UserTyped(std::string_view text) override;
  void ComputerMoves() override;
  void TakeBack() override;
  void ChangeSides() override;
  void OfferDraw() override;
  void SetLevel(int level) override;
  void Hint() override;
  std::optional<Side> user_side() const override;

  const ChessPosition& position() const { return position_; }
  // Whether the engine gave a reply the rules refuse, or none, or failed: the game went on without it.
  bool engine_failed() const { return engine_failed_; }
  // The game so far, as a PGN file records it: the user named "Player", the engine by its name.
  ChessGameRecord Record() const;

 private:
  // Plays a legal move and completes on the screen what the driver has not shown yet: the whole
  // move (`dragged` false) or what follows the dragged piece (rook, pawn taken en passant, promotion).
  void Play(const std::string& uci_move, bool dragged);
  // The engine's move in the position, when it is a legal one; otherwise the engine is given up
  // with a message, and nothing.
  std::optional<std::string> EngineMove();
  // The engine's reply to the position, the host waiting as `wait_` says.
  std::optional<std::string> SearchedMove();
  // The promotion piece the user chooses from the promotion menu: "q", "r", "b" or "n".
  std::string AskPromotion();
  void ShowStatus() override;
  void AnnounceResult() override;

  BoardScreen& screen_;
  UciEngine* engine_;  // null for two players
  EngineWait wait_;
  std::string engine_name_;
  std::uint64_t nodes_;
  ChessPosition position_;
  std::string start_fen_;
  std::vector<ChessPosition> history_;  // the position before each move played
  std::vector<std::string> san_;        // each move played, with its check mark
  std::vector<std::string> uci_;        // the same in UCI notation
  std::vector<std::string> legal_moves_;
  bool drawn_ = false;
  bool two_players_from_start_;  // no engine from the first move: the sides' names are both "Player"
  bool engine_failed_ = false;
};

}  // namespace sixtyfour::demo
