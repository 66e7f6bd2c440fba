/*
 * Checks that typed text is read as a legal move or turned down, for chess and for draughts,
 * through tables of cases. A chess case builds its position from a FEN, hands the reader that
 * position's legal moves and compares coordinates or a refusal. The draughts cases rest on the
 * mapping of numbers 1 to 32 to board squares, tested here on its own, and compare the move's
 * path.
 */
#include "hosts/demo/typed_moves.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "hosts/demo/chess_moves.h"

namespace sixtyfour::demo {
namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kCastling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
// The rook on f2 does not check the king on e1; it covers f1, which the king must cross to reach
// g1, and that alone forbids castling.
constexpr const char* kThroughCheck = "r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1";  // f1 attacked
constexpr const char* kPromotion = "8/4P3/8/8/8/8/k7/4K3 w - - 0 1";
// The knight on e2 alone shields the king from the rook on e7, so any knight move is refused.
constexpr const char* kPinned = "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1";
constexpr const char* kTwoKnights = "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1";  // both reach d2

struct ChessCase {
  const char* fen;
  const char* text;
  // The move in coordinates, or the refusal; a promotion typed without its piece stays at four
  // characters, such as e7e8.
  std::variant<std::string, MoveRefusal> expected;
};

class TypedChessMove : public ::testing::TestWithParam<ChessCase> {};

TEST_P(TypedChessMove, NamesTheLegalMoveOrSaysWhyNot) {
  const ChessPosition position = ChessPosition::FromFen(GetParam().fen);
  EXPECT_EQ(ReadTypedChessMove(position, GetParam().text, LegalUciMoves(position)), GetParam().expected)
      << GetParam().fen << " " << GetParam().text;
}

// A check sign need not be true: neither e8R+ nor e8+ attacks the king on a2, yet both are read.
// The piece letter ends up in lower case, so e8=N gives e7e8n.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedChessMove,
    ::testing::Values(
        // Coordinates and SAN.
        ChessCase{kStart, "e2e4", "e2e4"}, ChessCase{kStart, "e4", "e2e4"}, ChessCase{kStart, "Nf3", "g1f3"},
        ChessCase{kStart, "g1f3", "g1f3"}, ChessCase{kTwoKnights, "Nbd2", "b1d2"},
        // Castling, also with zeros and as the king's move.
        ChessCase{kCastling, "O-O", "e1g1"}, ChessCase{kCastling, "O-O-O", "e1c1"},
        ChessCase{kCastling, "0-0", "e1g1"}, ChessCase{kCastling, "e1c1", "e1c1"},
        ChessCase{kThroughCheck, "O-O", MoveRefusal::kKingInCheck},
        ChessCase{kThroughCheck, "e1g1", MoveRefusal::kKingInCheck},
        // Promotion with its piece, and without it: the piece is asked for.
        ChessCase{kPromotion, "e7e8q", "e7e8q"}, ChessCase{kPromotion, "e8=N", "e7e8n"},
        ChessCase{kPromotion, "e8R+", "e7e8r"}, ChessCase{kPromotion, "e8", "e7e8"},
        ChessCase{kPromotion, "e7e8", "e7e8"}, ChessCase{kPromotion, "e8+", "e7e8"},
        // Refused as the same move dropped would be.
        ChessCase{kPinned, "Nc3", MoveRefusal::kKingInCheck}, ChessCase{kPinned, "e2f4", MoveRefusal::kKingInCheck},
        ChessCase{kStart, "e2e5", MoveRefusal::kCannotGoThere}, ChessCase{kStart, "Nf4", MoveRefusal::kCannotGoThere},
        ChessCase{kStart, "e7e5", MoveRefusal::kCannotGoThere},  // the other side's pawn
        ChessCase{kTwoKnights, "Nd2", MoveRefusal::kCannotGoThere},  // which knight?
        // Text that names no move.
        ChessCase{kStart, "", MoveRefusal::kCannotGoThere}, ChessCase{kStart, "hello", MoveRefusal::kCannotGoThere},
        ChessCase{kStart, "e9e4", MoveRefusal::kCannotGoThere}, ChessCase{kStart, "11-15", MoveRefusal::kCannotGoThere},
        ChessCase{kPromotion, "e7e8k", MoveRefusal::kCannotGoThere}));

struct NumberCase {
  int number;
  std::optional<int> square;
};

class DraughtsNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DraughtsNumber, IsTheSquareOfThePublishedNumbering) {
  EXPECT_EQ(DraughtsSquareOfNumber(GetParam().number), GetParam().square) << GetParam().number;
}

// Numbers run in fours along the dark squares, the row being the tens digit and the column the
// units: 1 to 4 go from 87 to 81, 5 opens the next row at 78, and 32 ends at 12.
INSTANTIATE_TEST_SUITE_P(Cases, DraughtsNumber,
                         ::testing::Values(NumberCase{1, 87}, NumberCase{4, 81},  // the first mover's near-left corner
                                           NumberCase{5, 78}, NumberCase{12, 61}, NumberCase{15, 54},
                                           NumberCase{29, 18},  // the other side's near-left corner
                                           NumberCase{32, 12}, NumberCase{0, std::nullopt},
                                           NumberCase{33, std::nullopt}, NumberCase{-1, std::nullopt}));

TEST(DraughtsNumbers, CoverThePlayingSquaresAndStartWithTheFirstMoversMen) {
  const Draughts start;
  std::set<int> squares;
  for (int number = 1; number <= 32; ++number) {
    const int square = *DraughtsSquareOfNumber(number);
    EXPECT_TRUE(IsDarkSquare(square)) << number;
    squares.insert(square);
    const std::int8_t code = start.board()[static_cast<std::size_t>(square)];
    // Negative men, who move first, fill 1 to 12; 13 to 20 are empty and positive men fill 21 to
    // 32.
    EXPECT_EQ(code, number <= 12 ? -kDraughtsMan : number >= 21 ? kDraughtsMan : 0) << number;
  }
  // The set drops duplicates, so 32 entries prove that no two numbers share a square.
  EXPECT_EQ(squares.size(), 32u);
}

// A negative man on 15 (54) with positive men on 19 (43) and 27 (23) to jump: 15x24x31.
Draughts DoubleJump() {
  BoardArray board = EmptyBoard();
  // A negative man's step takes 9 or 11 from its square and a jump twice that: 54 - 22 = 32 over
  // 43, then 32 - 18 = 14 over 23.
  board[54] = -kDraughtsMan;
  board[43] = kDraughtsMan;
  board[23] = kDraughtsMan;
  return Draughts(board, Side::kNegative);
}

struct DraughtsCase {
  bool from_start;  // else DoubleJump()
  const char* text;
  // The start and each landing square, without the captured men's squares; empty when the text
  // names no legal move.
  std::optional<std::vector<int>> path;
};

class TypedDraughtsMove : public ::testing::TestWithParam<DraughtsCase> {};

TEST_P(TypedDraughtsMove, NamesTheLegalMove) {
  const Draughts position = GetParam().from_start ? Draughts() : DoubleJump();
  const std::optional<DraughtsMove> move = ReadTypedDraughtsMove(position, GetParam().text);
  EXPECT_EQ(move ? std::optional(move->path) : std::nullopt, GetParam().path) << GetParam().text;
}

// From 11 (63) a man steps to 15 (54) or 16 (52), so 14 (56) is out of reach. The whole text must
// fit: a doubled or trailing dash or a leading zero spoils it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedDraughtsMove,
    ::testing::Values(DraughtsCase{true, "11-15", std::vector{63, 54}}, DraughtsCase{true, "9-13", std::vector{67, 58}},
                      DraughtsCase{true, "12-16", std::vector{61, 52}},
                      DraughtsCase{false, "15x24x31", std::vector{54, 32, 14}},
                      DraughtsCase{false, "15X31", std::vector{54, 32, 14}},  // the ends of the jump only
                      DraughtsCase{false, "15x24", std::nullopt},             // the jump goes on
                      DraughtsCase{false, "15-18", std::nullopt},             // a capture is forced
                      DraughtsCase{true, "22-18", std::nullopt},              // the other side's man
                      DraughtsCase{true, "11-16", std::vector{63, 52}}, DraughtsCase{true, "11-14", std::nullopt}, DraughtsCase{true, "11", std::nullopt},
                      DraughtsCase{true, "", std::nullopt}, DraughtsCase{true, "0-4", std::nullopt},
                      DraughtsCase{true, "11-33", std::nullopt}, DraughtsCase{true, "11--15", std::nullopt},
                      DraughtsCase{true, "011-15", std::nullopt}, DraughtsCase{true, "11-15-", std::nullopt},
                      DraughtsCase{true, "e2e4", std::nullopt}));

}  // namespace
}  // namespace sixtyfour::demo
