#include "hosts/demo/chess_position.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace sixtyfour::demo {
namespace {

// Plays `moves` and returns what the last one asked of the screen.
ChessMoveDisplay Play(ChessPosition& position, const std::vector<std::string_view>& moves) {
  // With an empty move list this stays a default display and the position is untouched; the check
  // table relies on that for its first case. Each Apply overwrites the result, so a castling or en
  // passant earlier in the list does not show in what is returned.
  ChessMoveDisplay last;
  for (std::string_view move : moves) last = position.Apply(move);
  return last;
}

std::int8_t At(const ChessPosition& position, std::string_view square) {
  // The name must be a valid square, because the optional is dereferenced without a check.
  return position.board()[static_cast<std::size_t>(*ParseSquare(square))];
}

// A square number is ten times the row plus the column, with rows counted down from rank 8. So e1
// is row 9 - 1 = 8, column 5, giving 85, and d8 is row 1, column 4, giving 14.
TEST(ChessSquares, NameTheDriversSquaresAsItsLabelsDo) {
  EXPECT_EQ(SquareName(11), "a8");
  EXPECT_EQ(SquareName(18), "h8");
  EXPECT_EQ(SquareName(81), "a1");
  EXPECT_EQ(SquareName(88), "h1");
  EXPECT_EQ(ParseSquare("e1"), 85);
  EXPECT_EQ(ParseSquare("d8"), 14);
  // 19 would be column 9, which is border and has no name.
  EXPECT_THROW(SquareName(19), std::invalid_argument);
  // The whole string must be one lower-case square: "e10" fails although it begins with a file and
  // a digit.
  for (std::string_view bad : {"", "e", "i1", "a0", "a9", "e10", "E1"}) EXPECT_EQ(ParseSquare(bad), std::nullopt) << bad;
}

TEST(ChessPosition, StartsAsTheDriversBoardAtLoad) {
  const ChessPosition position;
  // Codes by file from a to h: rook 5, knight 3, bishop 4, queen 6, king 7. Pawns are 2. Black's
  // pieces are positive and White's are the same numbers negated.
  const std::int8_t back_row[] = {5, 3, 4, 6, 7, 4, 3, 5};
  for (int column = 1; column <= 8; ++column) {
    const std::int8_t piece = back_row[column - 1];
    EXPECT_EQ(position.board()[static_cast<std::size_t>(10 + column)], piece);
    EXPECT_EQ(position.board()[static_cast<std::size_t>(20 + column)], 2);
    EXPECT_EQ(position.board()[static_cast<std::size_t>(70 + column)], -2);
    EXPECT_EQ(position.board()[static_cast<std::size_t>(80 + column)], -piece);
    EXPECT_EQ(position.board()[static_cast<std::size_t>(40 + column)], 0);
  }
  // Cells around the 8 by 8 squares hold 1, which no piece uses, so a border cell differs from
  // both an empty square (0) and a man.
  for (int square : {0, 9, 10, 19, 90, 99}) EXPECT_EQ(position.board()[static_cast<std::size_t>(square)], 1);
  EXPECT_EQ(position.side_to_move(), kWhite);
  EXPECT_EQ(position.Fen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

struct FenCase {
  std::vector<std::string_view> moves;
  std::string fen;
};

class ChessFen : public testing::TestWithParam<FenCase> {};

TEST_P(ChessFen, FollowsTheMoves) {
  ChessPosition position;
  Play(position, GetParam().moves);
  EXPECT_EQ(position.Fen(), GetParam().fen);
}

// The first case names e3 although no black pawn could take there; in the second, g1f3 clears the
// target that c7c5 set. The clock before the move number counts half-moves since a pawn move or
// capture: in the third case e7e6 resets it and e1e2 makes it 1, while seven half-moves bring the
// game to move 4.
INSTANTIATE_TEST_SUITE_P(
    Games, ChessFen,
    testing::Values(FenCase{{"e2e4"}, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
                    FenCase{{"e2e4", "c7c5", "g1f3"}, "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"},
                    // A rook's move loses its side; a king's move loses both.
                    FenCase{{"h2h4", "a7a5", "h1h3", "a8a6", "e2e3", "e7e6", "e1e2"},
                            "1nbqkbnr/1ppp1ppp/r3p3/p7/7P/4P2R/PPPPKPP1/RNBQ1BN1 b k - 1 4"},
                    // Taking a rook on its first square takes its side's right.
                    FenCase{{"g2g3", "b7b6", "f1g2", "e7e6", "g2a8"},
                            "Bnbqkbnr/p1pp1ppp/1p2p3/8/8/6P1/PPPPPP1P/RNBQK1NR b KQk - 0 3"}));

// A path lists the starting square, the destination and a closing 0.
struct CastlingCase {
  std::vector<std::string_view> moves;  // the last one castles
  std::vector<std::uint8_t> king_path;
  std::vector<std::uint8_t> rook_path;
};

class ChessCastling : public testing::TestWithParam<CastlingCase> {};

TEST_P(ChessCastling, MovesTheRookAlongASecondPath) {
  ChessPosition position;
  const ChessMoveDisplay display = Play(position, GetParam().moves);
  EXPECT_EQ(display.path, GetParam().king_path);
  // Stops the test here if there is no rook path, since the next line dereferences it.
  ASSERT_TRUE(display.rook_path);
  EXPECT_EQ(*display.rook_path, GetParam().rook_path);
  EXPECT_EQ(display.en_passant_square, std::nullopt);
  EXPECT_EQ(display.promotion_code, std::nullopt);
  // Apply has already passed the turn on, so White to move means that Black castled, and Black's
  // codes are positive.
  const int sign = position.side_to_move() == kWhite ? 1 : -1;  // the side that castled
  EXPECT_EQ(position.board()[GetParam().king_path[1]], sign * 7);
  EXPECT_EQ(position.board()[GetParam().rook_path[1]], sign * 5);
  EXPECT_EQ(position.board()[GetParam().king_path[0]], 0);
  EXPECT_EQ(position.board()[GetParam().rook_path[0]], 0);
}

// White's short castling takes the king from e1 to g1 (85 to 87) and the rook from h1 to f1 (88 to
// 86); the long one takes the rook from a1 to d1 (81 to 84). The opening moves clear the squares
// between king and rook. In the last case a2a3 only hands the turn to Black.
INSTANTIATE_TEST_SUITE_P(
    AllFour, ChessCastling,
    testing::Values(
        CastlingCase{{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1"}, {85, 87, 0}, {88, 86, 0}},
        CastlingCase{{"e2e4", "e7e5", "g1f3", "g8f6", "f1c4", "f8c5", "b1c3", "e8g8"}, {15, 17, 0}, {18, 16, 0}},
        CastlingCase{{"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7", "e1c1"}, {85, 83, 0}, {81, 84, 0}},
        CastlingCase{{"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7", "a2a3", "e8c8"},
                     {15, 13, 0},
                     {11, 14, 0}}));

TEST(ChessPosition, EnPassantEmptiesTheSquareOfThePawnTaken) {
  ChessPosition position;
  // a7a6 is a waiting move. d7d5 has to come directly before e5d6, because the right to take in
  // passing lasts for one move. The pawn goes from e5 (45) to d6 (34), while the man taken stood
  // on neither of those squares.
  const ChessMoveDisplay display = Play(position, {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"});
  EXPECT_EQ(display.path, (MovePath{45, 34, 0}));
  EXPECT_EQ(display.en_passant_square, 44);  // d5
  EXPECT_EQ(display.rook_path, std::nullopt);
  EXPECT_EQ(At(position, "d5"), 0);
  EXPECT_EQ(At(position, "d6"), -2);
  // An ordinary pawn capture takes only what stands on its destination.
  ChessPosition other;
  const ChessMoveDisplay capture = Play(other, {"e2e4", "d7d5", "e4d5"});
  EXPECT_EQ(capture.en_passant_square, std::nullopt);
}

struct PromotionCase {
  std::string_view move;
  // Negative, because White promotes: -6 is a queen and -3 a knight.
  int code;
};

class ChessPromotion : public testing::TestWithParam<PromotionCase> {};

TEST_P(ChessPromotion, GivesTheNewCode) {
  ChessPosition position;
  // Walks the a-pawn to b7 by captures, the last one taking the bishop there. b8c6 then gives
  // White the turn, with Black's rook still on a8.
  Play(position, {"a2a4", "b7b5", "a4b5", "a7a6", "b5a6", "c8b7", "a6b7", "b8c6"});
  const ChessMoveDisplay display = position.Apply(GetParam().move);  // b7 takes a8 and promotes
  EXPECT_EQ(display.path, (MovePath{22, 11, 0}));
  EXPECT_EQ(display.promotion_code, GetParam().code);
  EXPECT_EQ(position.board()[11], GetParam().code);
  EXPECT_EQ(position.board()[22], 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, ChessPromotion,
                         testing::Values(PromotionCase{"b7a8q", -6}, PromotionCase{"b7a8n", -3}));

TEST(ChessPosition, RefusesMalformedMovesAndChangesNothing) {
  ChessPosition position;
  Play(position, {"a2a4", "b7b5", "a4b5", "a7a6", "b5a6", "c8b7", "a6b7", "b8c6"});
  const std::string fen = position.Fen();
  // White is to move with a pawn on b7. In turn these are nothing, half a move, a promotion
  // without its piece, one to a king, a move to the same square, one off the board, an empty
  // start, Black's pawn, a king onto its own pawn, a promotion letter on an ordinary move, and
  // castling through occupied squares.
  for (std::string_view bad : {"", "b7", "b7a8", "b7a8k", "b7b7", "b7a9q", "e3e4", "h7h6", "e1e2", "e2e4q", "e1g1"}) {
    EXPECT_THROW(position.Apply(bad), std::invalid_argument) << bad;
    // Compared after each refusal, so a move that throws halfway through changing the board, the
    // rights or the counters would be caught.
    EXPECT_EQ(position.Fen(), fen) << bad;
  }
}

struct CheckCase {
  std::vector<std::string_view> moves;
  bool in_check;
};

class ChessCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ChessCheck, SeesTheAttackOnTheKingToMove) {
  ChessPosition position;
  Play(position, GetParam().moves);
  EXPECT_EQ(position.InCheck(), GetParam().in_check);
}

// Each list ends with the attacker's move, so the king tested belongs to the side now to move. In
// the second case the queen on h5 looks toward e8, but the pawn on f7 blocks the diagonal.
INSTANTIATE_TEST_SUITE_P(
    Attackers, ChessCheck,
    testing::Values(CheckCase{{}, false}, CheckCase{{"e2e4", "e7e5", "d1h5"}, false},
                    CheckCase{{"f2f3", "e7e5", "g2g4", "d8h4"}, true},                  // queen on a diagonal
                    CheckCase{{"e2e4", "d7d5", "e4d5", "d8d5", "a2a3", "d5e5"}, true},  // queen on a file
                    CheckCase{{"b1c3", "a7a6", "c3d5", "a6a5", "d5c7"}, true},          // knight
                    CheckCase{{"e2e4", "d7d5", "e4d5", "e7e5", "d5d6", "a7a6", "d6d7"}, true}));  // pawn

struct CheckFenCase {
  std::string name;
  const char* fen;  // White to move, the king on e4
  bool in_check;
};

class ChessCheckFen : public testing::TestWithParam<CheckFenCase> {};

TEST_P(ChessCheckFen, SeesEachPieceThatAttacksTheKing) {
  EXPECT_EQ(ChessPosition::FromFen(GetParam().fen).InCheck(), GetParam().in_check);
}

INSTANTIATE_TEST_SUITE_P(
    Attackers, ChessCheckFen,
    testing::Values(
        // A knight on each of the eight squares a knight's move away, and two squares straight.
        CheckFenCase{"KnightD6", "7k/8/3n4/8/4K3/8/8/8 w - - 0 1", true},
        CheckFenCase{"KnightF6", "7k/8/5n2/8/4K3/8/8/8 w - - 0 1", true},
        CheckFenCase{"KnightC5", "7k/8/8/2n5/4K3/8/8/8 w - - 0 1", true},
        CheckFenCase{"KnightG5", "7k/8/8/6n1/4K3/8/8/8 w - - 0 1", true},
        CheckFenCase{"KnightC3", "7k/8/8/8/4K3/2n5/8/8 w - - 0 1", true},
        CheckFenCase{"KnightG3", "7k/8/8/8/4K3/6n1/8/8 w - - 0 1", true},
        CheckFenCase{"KnightD2", "7k/8/8/8/4K3/8/3n4/8 w - - 0 1", true},
        CheckFenCase{"KnightF2", "7k/8/8/8/4K3/8/5n2/8 w - - 0 1", true},
        CheckFenCase{"KnightE6", "7k/8/4n3/8/4K3/8/8/8 w - - 0 1", false},
        CheckFenCase{"KnightE2", "7k/8/8/8/4K3/8/4n3/8 w - - 0 1", false},
        CheckFenCase{"KnightC4", "7k/8/8/8/2n1K3/8/8/8 w - - 0 1", false},
        CheckFenCase{"KnightG4", "7k/8/8/8/4K1n1/8/8/8 w - - 0 1", false},
        // Pawns take forwards only; a piece between stops a line.
        CheckFenCase{"PawnAhead", "7k/8/8/3p4/4K3/8/8/8 w - - 0 1", true},
        CheckFenCase{"PawnBehind", "7k/8/8/8/4K3/3p4/8/8 w - - 0 1", false},
        CheckFenCase{"RookBlocked", "4r2k/8/4N3/8/4K3/8/8/8 w - - 0 1", false},
        CheckFenCase{"BishopFar", "b6k/8/8/8/4K3/8/8/8 w - - 0 1", true}),
    [](const testing::TestParamInfo<CheckFenCase>& info) { return info.param.name; });

TEST(ChessPosition, ReadsBackTheFenItWrites) {
  for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                          "r3k2r/8/8/8/4Pp2/8/8/R3K2R b Kq e3 0 23", "8/8/8/8/8/4k3/8/4K3 w - - 57 90"}) {
    EXPECT_EQ(ChessPosition::FromFen(fen).Fen(), fen);
  }
  // Without the counters: 0 and 1.
  EXPECT_EQ(ChessPosition::FromFen("4k3/8/8/8/8/8/8/4K3 b - -").Fen(), "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
  // White's rook on h1 backs the single right K, so the FEN is accepted.
  EXPECT_EQ(At(ChessPosition::FromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1"), "h1"), -5);
}

TEST(ChessPosition, RefusesAFenNoGameCouldReach) {
  for (const char* fen : {
           "",                                                     // nothing
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -0 1",  // five fields
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",      // seven ranks
           "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",  // a rank of nine
           "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",  // a rank of seven
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w - - 0 1",  // no such piece
           "8/8/8/8/8/8/8/4K3 w - - 0 1",                          // no black king
           "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",                       // two white kings
           "4k3/8/8/8/8/8/8/P3K3 w - - 0 1",                       // a pawn on the first rank
           "4k3/8/8/8/8/8/8/p3K3 w - - 0 1",                       // Black's too
           "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",                       // on the last rank
           "4k3/8/8/8/8/8/PPPPPPPP/QQ2K3 w - - 0 1",               // 8 pawns and a second queen
           "4k3/pppppppp/8/8/8/b7/8/2b1K3 w - - 0 1",              // 8 pawns, 2 dark-square bishops
           "4k3/8/8/8/8/8/44/4K3 w - - 0 1",                       // two digits in a row
           "r3k2r/8/8/8/8/8/8/R3K2R w kqKQ - 0 1",                 // castling letters out of order
           "4k3/8/8/8/8/3n1n2/8/4K3 w - - 0 1",                    // checked by two knights
           "k3r3/8/8/8/1b6/3n4/8/4K3 w - - 0 1",                   // checked three times
           "4k3/8/8/8/8/8/3p1p2/4K3 w - - 0 1",                    // by two pawns
           "4k3/PPPPPPPP/P7/8/8/8/8/4K3 w - - 0 1",                // nine pawns
           "4k3/8/8/8/8/8/8/4K3 x - - 0 1",                        // no side
           "4k3/8/8/8/8/8/8/4K3 w K - 0 1",                        // castling without the rook
           "4k3/8/8/8/8/8/8/4K2R w KK - 0 1",                      // a right twice
           "4k3/8/8/8/8/8/8/4K3 w - e3 0 1",                       // no pawn passed e3
           "4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1",                     // White to move after White's pawn
           "4k3/8/8/8/8/8/8/4K3 w - - x 1",                        // no counter
           "4k3/8/8/8/8/8/8/4K3 w - - 0 0",                        // move 0
           "4k3/8/8/8/8/8/8/4K3 w - - 0 99999",                    // too long
       }) {
    EXPECT_THROW(ChessPosition::FromFen(fen), std::invalid_argument) << fen;
  }
  // The side not to move in check: White to move could take Black's king.
  EXPECT_THROW(ChessPosition::FromFen("4k3/8/8/8/8/8/8/4R1K1 w - - 0 1"), std::invalid_argument);
  EXPECT_NO_THROW(ChessPosition::FromFen("4k3/8/8/8/8/8/8/4R1K1 b - - 0 1"));
  // What a game can reach: a double check by a rook uncovered and a knight; a promoted queen for
  // a pawn gone; one bishop of each colour square.
  for (const char* fen : {"4r2k/8/8/8/8/3n4/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/PPPPPPP1/QQ2K3 w - - 0 1",
                          "4k3/pppppppp/8/8/8/8/8/2b1Kb2 w - - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1"}) {
    EXPECT_NO_THROW(ChessPosition::FromFen(fen)) << fen;
  }
}

TEST(ChessPosition, QuotesAFenItRefusesSafelyForATerminal) {
  try {
    ChessPosition::FromFen("\x1b[2J" + std::string(1 << 20, 'x'));
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
    EXPECT_NE(message.find("\\x1b[2J"), std::string::npos) << message;
    EXPECT_LT(message.size(), 200u);
  }
}

struct MaterialCase {
  const char* fen;
  bool insufficient;
};

class ChessMaterial : public testing::TestWithParam<MaterialCase> {};

TEST_P(ChessMaterial, KnowsWhenNeitherSideCanMate) {
  EXPECT_EQ(ChessPosition::FromFen(GetParam().fen).InsufficientMaterial(), GetParam().insufficient);
}

// Bishops count as one colour when row plus column has the same parity: f8 is 1 + 6 = 7 and c1 is
// 8 + 3 = 11, both odd, while f1 is 8 + 6 = 14, even.
INSTANTIATE_TEST_SUITE_P(
    Pieces, ChessMaterial,
    testing::Values(MaterialCase{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},      // kings alone
                    MaterialCase{"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", true},     // a knight
                    MaterialCase{"4kb2/8/8/8/8/8/8/4K3 w - - 0 1", true},     // a bishop
                    MaterialCase{"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", true},   // bishops on dark squares (f8, c1)
                    MaterialCase{"4kb2/8/8/8/8/8/8/4KB2 w - - 0 1", false},   // on both colours (f8, f1)
                    MaterialCase{"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", false},   // two knights can mate
                    MaterialCase{"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},   // a pawn
                    MaterialCase{"4k3/8/8/8/8/8/8/4K2R w - - 0 1", false}));  // a rook

TEST(ChessDraws, TheThirdTimeAPositionStandsIsADraw) {
  std::vector<ChessPosition> history;
  ChessPosition position;
  int drawn_after = 0;
  const std::vector<std::string_view> shuffle = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int i = 0; i < 8 && drawn_after == 0; ++i) {
    // Stored before the move, so the history holds the start and every position preceding the one
    // judged, but not that one itself. After eight half-moves it contains the start twice and the
    // current position is the third. Their move counters differ, so repetition cannot depend on
    // them.
    history.push_back(position);
    position.Apply(shuffle[static_cast<std::size_t>(i % 4)]);
    if (DrawnByRule(history, position)) drawn_after = i + 1;
  }
  // The start stands again after four and eight half-moves: the second time is no draw yet.
  EXPECT_EQ(drawn_after, 8);
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct RepetitionCase {
  std::string name;
  std::string fen;  // where the game starts
  std::vector<std::string_view> moves;
  std::size_t drawn_after;  // half-moves until the third time the position stands; 0 for never
};

class ChessRepetition : public testing::TestWithParam<RepetitionCase> {};

TEST_P(ChessRepetition, CountsTheEnPassantSquareOnlyWhenAPawnCanTakeThere) {
  std::vector<ChessPosition> history;
  ChessPosition position = ChessPosition::FromFen(GetParam().fen);
  std::size_t drawn_after = 0;
  for (std::size_t i = 0; i < GetParam().moves.size() && drawn_after == 0; ++i) {
    history.push_back(position);
    position.Apply(GetParam().moves[i]);
    if (DrawnByRule(history, position)) drawn_after = i + 1;
  }
  EXPECT_EQ(drawn_after, GetParam().drawn_after);
}

INSTANTIATE_TEST_SUITE_P(
    Games, ChessRepetition,
    testing::Values(
        // After 1...e5 no pawn can take on e6: the position after 3...Ng8 is the same one.
        RepetitionCase{"NoCaptureThere", kStart,
                       {"e2e4", "e7e5", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
                       10},
        // After 2...d5 exd6 could be played: that position is not the one after 4...Nb8 and 6...Nb8.
        RepetitionCase{"CaptureThere", kStart,
                       {"e2e4", "g8f6", "e4e5", "d7d5", "g1f3", "b8c6", "f3g1", "c6b8", "g1f3", "b8c6", "f3g1",
                        "c6b8"},
                       0},
        // After 1...d5 the pawn that could take is pinned by the rook: the same position as after
        // 3...Nb8, standing the third time after 5...Nb8.
        RepetitionCase{"PinnedPawn", "1n2r1k1/3p4/8/4P3/8/8/8/1N2K3 b - - 0 1",
                       {"d7d5", "b1c3", "b8c6", "c3b1", "c6b8", "b1c3", "b8c6", "c3b1", "c6b8"},
                       9},
        RepetitionCase{"Twice", kStart, {"g1f3", "g8f6", "f3g1", "f6g8"}, 0}),
    [](const testing::TestParamInfo<RepetitionCase>& info) { return info.param.name; });

TEST(ChessDraws, FiftyMovesWithoutAPawnMoveOrCaptureAreADraw) {
  // The clock stands at 99 half-moves, one short of the limit. The rook move brings it to 100,
  // fifty moves by each side, while the pawn move sets it back to 0.
  const ChessPosition start = ChessPosition::FromFen("4k3/8/8/8/8/8/4P3/R3K3 w - - 99 80");
  EXPECT_FALSE(DrawnByRule({}, start));
  ChessPosition quiet = start;
  quiet.Apply("a1a2");
  EXPECT_TRUE(DrawnByRule({start}, quiet));
  ChessPosition pawn = start;
  pawn.Apply("e2e4");
  EXPECT_FALSE(DrawnByRule({start}, pawn));
}

}  // namespace
}  // namespace sixtyfour::demo
