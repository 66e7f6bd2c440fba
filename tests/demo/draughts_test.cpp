/*
 * Checks the draughts rules on small boards made for one rule each: forced captures, multiple
 * jumps, crowning and the end of the game. A test usually compares the full list from LegalMoves,
 * so a missing or extra move fails it, and then plays one with Apply and looks at the board and
 * the display data returned. Positive men move towards row 8 and negative men towards row 1.
 */
#include "hosts/demo/draughts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sixtyfour::demo {
namespace {

// A board with the given pieces: {square, code}.
BoardArray Board(std::initializer_list<std::pair<int, std::int8_t>> pieces) {
  BoardArray board = EmptyBoard();
  for (auto [square, code] : pieces) board[static_cast<std::size_t>(square)] = code;
  return board;
}

constexpr std::int8_t kMan = kDraughtsMan;
constexpr std::int8_t kKing = kDraughtsKing;

TEST(Draughts, StartsWithTwelveMenASideOnTheDarkSquares) {
  const Draughts game;
  int positive = 0;
  int negative = 0;
  for (int square = 11; square <= 88; ++square) {
    const std::int8_t code = game.board()[static_cast<std::size_t>(square)];
    if (IsPlayable(square) && code != 0) {
      EXPECT_TRUE(IsDarkSquare(square)) << square;
    }
    // The comparison adds 1 or 0. Only plain men are counted, so a king on the starting board
    // would leave the totals short of 12.
    positive += code == kMan;
    negative += code == -kMan;
  }
  EXPECT_EQ(positive, 12);
  EXPECT_EQ(negative, 12);
  EXPECT_EQ(game.board()[11], kMan);
  EXPECT_EQ(game.board()[88], -kMan);
  EXPECT_EQ(game.side_to_move(), Side::kNegative);
  // Only the front row moves: 62, 64, 66 two ways each and 68 one way.
  EXPECT_EQ(game.LegalMoves().size(), 7u);
  // The order of the moves is fixed too: the list begins with the lowest starting square and its
  // lower target.
  EXPECT_EQ(game.LegalMoves().front(), (DraughtsMove{{62, 51}, {}}));
}

TEST(Draughts, ForcesACapture) {
  Draughts game(Board({{33, kMan}, {44, -kMan}, {17, kMan}}), Side::kPositive);
  // The man on 17 could step to 28, but the capture from 33 over 44 bars every quiet move, so the
  // list has one entry.
  EXPECT_EQ(game.LegalMoves(), (std::vector<DraughtsMove>{{{33, 55}, {44}}}));
  EXPECT_THROW(game.Apply({{17, 28}, {}}), std::invalid_argument);
  // A refused move must leave the board as it was; the man has not left 17.
  EXPECT_EQ(game.board()[17], kMan);
}

TEST(Draughts, DoubleJumpGoesOnToTheEndAndTakesBothMen) {
  Draughts game(Board({{33, kMan}, {44, -kMan}, {66, -kMan}, {82, -kMan}}), Side::kPositive);
  const DraughtsMove jump{{33, 55, 77}, {44, 66}};
  // Stopping on 55 after the first jump is not offered as a move of its own.
  EXPECT_EQ(game.LegalMoves(), std::vector<DraughtsMove>{jump});
  const DraughtsMoveDisplay display = game.Apply(jump);
  // The display path is the move's squares with a 0 to close it.
  EXPECT_EQ(display.path, (MovePath{33, 55, 77, 0}));
  EXPECT_EQ(display.crowned_code, std::nullopt);
  EXPECT_EQ(game.board()[33], 0);
  EXPECT_EQ(game.board()[44], 0);
  EXPECT_EQ(game.board()[66], 0);
  EXPECT_EQ(game.board()[77], kMan);
  EXPECT_EQ(game.side_to_move(), Side::kNegative);
}

TEST(Draughts, KingJumpsBothWaysAndMayCircleBackToItsSquare) {
  Draughts game(Board({{33, -kKing}, {24, kMan}, {26, kMan}, {46, kMan}, {44, kMan}}), Side::kNegative);
  const std::vector<DraughtsMove> moves = game.LegalMoves();
  // The king can go round either way, for example 33 over 24 to 15, over 26 to 37, over 46 to 55
  // and over 44 home. The last jump works only if its own starting square counts as empty.
  ASSERT_EQ(moves, (std::vector<DraughtsMove>{{{33, 15, 37, 55, 33}, {24, 26, 46, 44}},
                                              {{33, 55, 37, 15, 33}, {44, 46, 26, 24}}}));
  game.Apply(moves.front());
  EXPECT_EQ(game.board(), Board({{33, -kKing}}));
  // Without anything to take, a king steps one square either way.
  EXPECT_EQ(Draughts(Board({{55, kKing}}), Side::kPositive).LegalMoves().size(), 4u);
}

TEST(Draughts, CrowningEndsTheMove) {
  // 64 takes 75 and is crowned on 86; as a king it could take 77 next, but the move ends.
  Draughts game(Board({{64, kMan}, {75, -kMan}, {77, -kMan}}), Side::kPositive);
  const DraughtsMove jump{{64, 86}, {75}};
  EXPECT_EQ(game.LegalMoves(), std::vector<DraughtsMove>{jump});
  const DraughtsMoveDisplay display = game.Apply(jump);
  EXPECT_EQ(display.path, (MovePath{64, 86, 0}));
  EXPECT_EQ(display.crowned_code, kKing);
  EXPECT_EQ(game.board()[86], kKing);
  // A negative man is crowned on row 1.
  Draughts other(Board({{22, -kMan}, {88, kMan}}), Side::kNegative);
  // The crowned code keeps the sign of the side.
  EXPECT_EQ(other.Apply({{22, 11}, {}}).crowned_code, -kKing);
}

struct GameOverCase {
  std::string name;
  BoardArray board;
  bool over;
};

class DraughtsGameOver : public testing::TestWithParam<GameOverCase> {};

TEST_P(DraughtsGameOver, WhenTheSideToMoveCannotMove) {
  EXPECT_EQ(Draughts(GetParam().board, Side::kPositive).GameOver(), GetParam().over);
}

// Each case has the positive side to move. In Blocked, the man on 11 finds 22 taken and the
// landing square 33 taken as well; CanMove leaves 33 empty, so the jump is there. In
// ManCannotGoBack the man stands on row 8 with no row ahead of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DraughtsGameOver,
    testing::Values(GameOverCase{"NoPieces", Board({{55, -kMan}}), true},
                    GameOverCase{"Blocked", Board({{11, kMan}, {22, -kMan}, {33, -kMan}}), true},
                    GameOverCase{"ManCannotGoBack", Board({{82, kMan}, {11, -kMan}}), true},
                    GameOverCase{"CanMove", Board({{11, kMan}, {22, -kMan}}), false}),
    [](const testing::TestParamInfo<GameOverCase>& info) { return info.param.name; });

TEST(Draughts, RefusesABoardItCannotPlayOn) {
  EXPECT_THROW(Draughts(Board({{12, kMan}}), Side::kPositive), std::invalid_argument);   // light square
  EXPECT_THROW(Draughts(Board({{11, 5}}), Side::kPositive), std::invalid_argument);       // a rook
  // A border entry has to keep the value EmptyBoard gave it, so even a 0 written there is refused.
  EXPECT_THROW(Draughts(Board({{10, 0}}), Side::kPositive), std::invalid_argument);       // border
}

}  // namespace
}  // namespace sixtyfour::demo
