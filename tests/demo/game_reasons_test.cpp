// Why a move is refused and why a game is drawn: the reason each case gives, and the message
// each reason is told by.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hosts/demo/chess_moves.h"
#include "hosts/demo/draughts_match.h"
#include "hosts/demo/language_menus.h"
#include "hosts/demo/match.h"

namespace sixtyfour::demo {
namespace {

struct RefusalCase {
  const char* name;
  const char* fen;
  const char* move;  // from and to, as UCI names them
  MoveRefusal refusal;
};

// Each case gives a position, a move that is not legal in it and the reason expected, so the two
// reasons are told apart on real boards.
class ChessRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ChessRefusal, GivesItsReason) {
  const ChessPosition position = ChessPosition::FromFen(GetParam().fen);
  const std::string move = GetParam().move;
  // The move is cut into its two squares, "e2d3" into e2 and d3. Both results are dereferenced
  // unchecked, so a case must name real squares.
  EXPECT_EQ(WhyRefused(position, *ParseSquare(move.substr(0, 2)), *ParseSquare(move.substr(2, 2))), GetParam().refusal);
}

// The check cases use moves the piece could make by its own way of moving. In PinnedPiece the
// bishop can reach d3, but leaving e2 opens the file from the rook on e7 to the king. In
// CastlingThroughCheck the rook on f2 covers f1, which the king must cross. Without the K in the
// FEN the same castling move is simply one the king cannot make, whatever is attacked.
INSTANTIATE_TEST_SUITE_P(
    Moves, ChessRefusal,
    testing::Values(
        RefusalCase{"PinnedPiece", "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2d3", MoveRefusal::kKingInCheck},
        RefusalCase{"KingIntoCheck", "4k3/8/8/8/8/8/3r4/4K3 w - - 0 1", "e1e2", MoveRefusal::kKingInCheck},
        RefusalCase{"CheckNotAnswered", "4k3/4r3/8/8/8/8/P7/4K3 w - - 0 1", "a2a3", MoveRefusal::kKingInCheck},
        RefusalCase{"CastlingThroughCheck", "4k3/8/8/8/8/8/5r2/4K2R w K - 0 1", "e1g1", MoveRefusal::kKingInCheck},
        RefusalCase{"CastlingOutOfCheck", "4k3/8/8/8/8/8/8/r3K2R w K - 0 1", "e1g1", MoveRefusal::kKingInCheck},
        RefusalCase{"CastlingWithoutTheRight", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1g1", MoveRefusal::kCannotGoThere},
        RefusalCase{"KnightStraight", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "b1b3",
                    MoveRefusal::kCannotGoThere},
        RefusalCase{"PawnThreeSquares", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e5",
                    MoveRefusal::kCannotGoThere},
        RefusalCase{"OntoItsOwnPiece", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "d1d2",
                    MoveRefusal::kCannotGoThere}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

struct DrawCase {
  const char* name;
  const char* fen;
  std::vector<const char*> moves;
  std::optional<DrawReason> reason;
};

class ChessDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(ChessDraw, GivesItsReason) {
  ChessPosition position = ChessPosition::FromFen(GetParam().fen);
  std::vector<ChessPosition> history;
  for (const char* move : GetParam().moves) {
    // History takes the position before the move, so after the loop it holds all the earlier
    // positions and `position` the present one.
    history.push_back(position);
    position.Apply(move);
  }
  EXPECT_EQ(DrawnByRule(history, position), GetParam().reason);
}

// In Repetition the knights go out and back twice, so the start stands at plies 0, 4 and 8.
// FiftyMoves begins with 99 half-moves on the FEN's counter, and h1h2 makes it 100, fifty for each
// side. BareKings becomes a draw only when the king takes the rook on b2. AKnightAlone is drawn
// with no move made, so an empty history has to work.
INSTANTIATE_TEST_SUITE_P(
    Positions, ChessDraw,
    testing::Values(
        DrawCase{"None", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {}, std::nullopt},
        DrawCase{"Repetition", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                 {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}, DrawReason::kRepetition},
        DrawCase{"FiftyMoves", "k7/8/8/8/8/8/8/K6R w - - 99 60", {"h1h2"}, DrawReason::kFiftyMoves},
        DrawCase{"BareKings", "k7/8/8/8/8/8/1r6/K7 w - - 0 1", {"a1b2"}, DrawReason::kBareMaterial},
        DrawCase{"AKnightAlone", "k7/8/8/8/8/8/8/K5N1 w - - 0 1", {}, DrawReason::kBareMaterial}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(DraughtsRefusal, ForcedCaptureIsTold) {
  BoardArray board = EmptyBoard();
  board[36] = kDraughtsMan;
  board[12] = kDraughtsMan;
  board[45] = -kDraughtsMan;
  // Positive to move with 36x54 there to be made: any other move is refused for it.
  EXPECT_EQ(WhyRefused(Draughts(board, Side::kPositive)), MoveRefusal::kCaptureForced);
  // With the negative man on 43 instead of 45, neither positive man can capture: 36 looks ahead to
  // 45 and 47, and 12 to 21 and 23. The reason therefore falls back to the plain one.
  board[45] = 0;
  board[43] = -kDraughtsMan;
  EXPECT_EQ(WhyRefused(Draughts(board, Side::kPositive)), MoveRefusal::kCannotGoThere);
}

// Each reason that has a message of its own is told by it, the rest by the plain one.
TEST(GameReasons, AreToldByTheirMessages) {
  EXPECT_EQ(RefusalMenu(MoveRefusal::kCannotGoThere), menu::kNotAllowed);
  EXPECT_EQ(RefusalMenu(MoveRefusal::kKingInCheck), menu::kKingInCheck);
  EXPECT_EQ(RefusalMenu(MoveRefusal::kCaptureForced), menu::kCaptureForced);
  EXPECT_EQ(DrawnMenu(DrawReason::kStalemate), menu::kStalemate);
  EXPECT_EQ(DrawnMenu(DrawReason::kRepetition), menu::kRepetition);
  EXPECT_EQ(DrawnMenu(DrawReason::kFiftyMoves), menu::kFiftyMoves);
  EXPECT_EQ(DrawnMenu(DrawReason::kFortyMoves), menu::kFortyMoves);
  EXPECT_EQ(DrawnMenu(DrawReason::kBareMaterial), menu::kBareMaterial);
  // An agreed draw is the one reason here that gets the general message.
  EXPECT_EQ(DrawnMenu(DrawReason::kAgreed), menu::kDrawn);
}

}  // namespace
}  // namespace sixtyfour::demo
