/*
 * Tests the draughts rules on small boards set up by square number, where the tens digit is the
 * row and positive men move towards row 8. Most tests compare the whole list from LegalMoves, so
 * both the moves and their order are fixed, and then look at the board and display that Apply
 * leaves. The draw tests also keep a history of earlier positions, because repetition is judged
 * from that history together with the present position.
 */
#include "hosts/demo/draughts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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
    // Each comparison adds 0 or 1, so the loop counts the men of both sides in one pass.
    positive += code == kMan;
    negative += code == -kMan;
  }
  EXPECT_EQ(positive, 12);
  EXPECT_EQ(negative, 12);
  // These two corners fix which side starts at which end; the counts alone would also pass with
  // the sides swapped.
  EXPECT_EQ(game.board()[18], kMan);
  EXPECT_EQ(game.board()[81], -kMan);
  EXPECT_EQ(game.side_to_move(), Side::kNegative);
  // Only the front row moves: 67, 65, 63 two ways each and 61 one way.
  EXPECT_EQ(game.LegalMoves().size(), 7u);
  // The list starts with the lowest start square. From 61 the only step forward for a negative man
  // is 52, as the other diagonal leaves the board.
  EXPECT_EQ(game.LegalMoves().front(), (DraughtsMove{{61, 52}, {}}));
}

TEST(Draughts, ForcesACapture) {
  Draughts game(Board({{36, kMan}, {45, -kMan}, {12, kMan}}), Side::kPositive);
  // The man on 12 could step to 21 or 23, but while 36 can take 45 those steps are not in the list
  // at all.
  EXPECT_EQ(game.LegalMoves(), (std::vector<DraughtsMove>{{{36, 54}, {45}}}));
  EXPECT_THROW(game.Apply({{12, 21}, {}}), std::invalid_argument);
  // A refused move must leave the board as it was.
  EXPECT_EQ(game.board()[12], kMan);
}

TEST(Draughts, DoubleJumpGoesOnToTheEndAndTakesBothMen) {
  Draughts game(Board({{36, kMan}, {45, -kMan}, {63, -kMan}, {87, -kMan}}), Side::kPositive);
  const DraughtsMove jump{{36, 54, 72}, {45, 63}};
  // Stopping on 54 after the first jump is not offered: the only legal move carries on over 63 to
  // 72.
  EXPECT_EQ(game.LegalMoves(), std::vector<DraughtsMove>{jump});
  const DraughtsMoveDisplay display = game.Apply(jump);
  // The displayed path has a 0 after its last square, which the move's own path does not have.
  EXPECT_EQ(display.path, (MovePath{36, 54, 72, 0}));
  EXPECT_EQ(display.crowned_code, std::nullopt);
  EXPECT_EQ(game.board()[36], 0);
  EXPECT_EQ(game.board()[45], 0);
  EXPECT_EQ(game.board()[63], 0);
  EXPECT_EQ(game.board()[72], kMan);
  EXPECT_EQ(game.side_to_move(), Side::kNegative);
}

TEST(Draughts, KingJumpsBothWaysAndMayCircleBackToItsSquare) {
  Draughts game(Board({{36, -kKing}, {25, kMan}, {23, kMan}, {43, kMan}, {45, kMan}}), Side::kNegative);
  const std::vector<DraughtsMove> moves = game.LegalMoves();
  // The same circle is listed once in each direction, since the order of squares and captures
  // differs. The last jump lands on 36, so the king's own start square has to count as empty while
  // it is jumping.
  ASSERT_EQ(moves, (std::vector<DraughtsMove>{{{36, 14, 32, 54, 36}, {25, 23, 43, 45}},
                                              {{36, 54, 32, 14, 36}, {45, 43, 23, 25}}}));
  game.Apply(moves.front());
  // The king must still stand on 36: clearing the start square may not wipe out the piece that has
  // come back to it.
  EXPECT_EQ(game.board(), Board({{36, -kKing}}));
  // Without anything to take, a king steps one square either way.
  EXPECT_EQ(Draughts(Board({{54, kKing}}), Side::kPositive).LegalMoves().size(), 4u);
}

TEST(Draughts, CrowningEndsTheMove) {
  // 65 takes 74 and is crowned on 83; as a king it could take 72 next, but the move ends.
  Draughts game(Board({{65, kMan}, {74, -kMan}, {72, -kMan}}), Side::kPositive);
  const DraughtsMove jump{{65, 83}, {74}};
  EXPECT_EQ(game.LegalMoves(), std::vector<DraughtsMove>{jump});
  const DraughtsMoveDisplay display = game.Apply(jump);
  EXPECT_EQ(display.path, (MovePath{65, 83, 0}));
  // The crowned code carries the sign of its side, so a positive man reports kKing and the
  // negative one below reports -kKing.
  EXPECT_EQ(display.crowned_code, kKing);
  EXPECT_EQ(game.board()[83], kKing);
  // A negative man is crowned on row 1.
  Draughts other(Board({{27, -kMan}, {81, kMan}}), Side::kNegative);
  EXPECT_EQ(other.Apply({{27, 18}, {}}).crowned_code, -kKing);
}

struct GameOverCase {
  std::string name;
  BoardArray board;
  bool over;
};

class DraughtsGameOver : public testing::TestWithParam<GameOverCase> {};

TEST_P(DraughtsGameOver, WhenTheSideToMoveCannotMove) {
  // Positive is to move in all the cases, so the boards are to be read from its side.
  EXPECT_EQ(Draughts(GetParam().board, Side::kPositive).GameOver(), GetParam().over);
}

// In Blocked, the man on 18 has only 27 ahead of it, and the jump over 27 fails because 36 is
// taken. CanMove leaves 36 free, so the same man can capture. In ManCannotGoBack, 87 is already on
// the last row and a man has no backward step.
INSTANTIATE_TEST_SUITE_P(
    Cases, DraughtsGameOver,
    testing::Values(GameOverCase{"NoPieces", Board({{54, -kMan}}), true},
                    GameOverCase{"Blocked", Board({{18, kMan}, {27, -kMan}, {36, -kMan}}), true},
                    GameOverCase{"ManCannotGoBack", Board({{87, kMan}, {18, -kMan}}), true},
                    GameOverCase{"CanMove", Board({{18, kMan}, {27, -kMan}}), false}),
    [](const testing::TestParamInfo<GameOverCase>& info) { return info.param.name; });

TEST(Draughts, RefusesABoardItCannotPlayOn) {
  EXPECT_THROW(Draughts(Board({{17, kMan}}), Side::kPositive), std::invalid_argument);   // light square
  EXPECT_THROW(Draughts(Board({{18, 5}}), Side::kPositive), std::invalid_argument);       // a rook
  // The board differs from an empty one only by the 0 in border cell 10, and that is enough for it
  // to be refused.
  EXPECT_THROW(Draughts(Board({{10, 0}}), Side::kPositive), std::invalid_argument);       // border
}

// Plays `paths` (simple moves or captures, each one of the legal moves) from `position`, keeping
// the positions before each move in `history`.
void Play(Draughts& position, std::vector<Draughts>& history, const std::vector<std::vector<int>>& paths) {
  for (const std::vector<int>& path : paths) {
    const std::vector<DraughtsMove> legal = position.LegalMoves();
    const auto move = std::find_if(legal.begin(), legal.end(), [&](const DraughtsMove& m) { return m.path == path; });
    // A failed assertion returns from Play only. The caller goes on with the position and history
    // reached so far, so its later checks may fail as well.
    ASSERT_NE(move, legal.end()) << "not legal: " << path.front() << "-" << path.back();
    // The position is stored before the move, so history never holds the present one; the draw
    // rule is given that separately.
    history.push_back(position);
    position.Apply(*move);
  }
}

struct DrawCase {
  std::string name;
  BoardArray board;
  std::vector<std::vector<int>> paths;
  std::optional<DrawReason> drawn;
};

class DraughtsDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(DraughtsDraw, ByTheThirdRepetitionOnly) {
  Draughts position(GetParam().board, Side::kNegative);
  std::vector<Draughts> history;
  Play(position, history, GetParam().paths);
  EXPECT_EQ(DraughtsDrawnByRule(history, position), GetParam().drawn);
}

// The two kings go out and back: after four moves the start stands again, after eight a third time.
const std::vector<std::vector<int>> kOutAndBack = {{81, 72}, {18, 27}, {72, 81}, {27, 18}};
// Strings together whole rounds of four plies and then the extra moves of `tail`.
std::vector<std::vector<int>> Repeated(int times, std::vector<std::vector<int>> tail = {}) {
  std::vector<std::vector<int>> paths;
  for (int i = 0; i < times; ++i) paths.insert(paths.end(), kOutAndBack.begin(), kOutAndBack.end());
  paths.insert(paths.end(), tail.begin(), tail.end());
  return paths;
}

// Repeated(2) makes eight plies, so the start stands at plies 0, 4 and 8, and the third time
// draws. SecondOnly stops after seven: the start has stood at plies 0 and 4, and the present
// position at 3 and 7, so nothing has stood three times.
INSTANTIATE_TEST_SUITE_P(
    Cases, DraughtsDraw,
    testing::Values(
        DrawCase{"Third", Board({{18, kKing}, {81, -kKing}}), Repeated(2), DrawReason::kRepetition},
        DrawCase{"SecondOnly", Board({{18, kKing}, {81, -kKing}}), Repeated(1, {{81, 72}, {18, 27}, {72, 81}}), std::nullopt}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST(Draughts, QuietMovesCountKingsStepsAndStartAgainAtACaptureOrAMansMove) {
  Draughts position(Board({{18, kKing}, {81, -kKing}, {87, -kMan}, {43, kMan}, {52, -kKing}}), Side::kNegative);
  std::vector<Draughts> history;
  // The positive man on 43 is taken at once (forced), then kings step, then a man.
  Play(position, history, {{52, 34}});
  EXPECT_EQ(position.quiet_plies(), 0);
  Play(position, history, {{18, 27}, {81, 72}, {27, 36}});
  EXPECT_EQ(position.quiet_plies(), 3);
  Play(position, history, {{87, 76}});
  EXPECT_EQ(position.quiet_plies(), 0);
}

TEST(Draughts, FortyMovesOfEachSideWithoutACaptureOrAMansMoveDraw) {
  // A king each walks, by a search that backs out of dead ends, 80 quiet moves in which no
  // position stands twice: only the move count can draw it.
  Draughts position(Board({{18, kKing}, {81, -kKing}}), Side::kNegative);
  std::vector<Draughts> history;
  const std::function<bool()> walk = [&] {
    // The goal is tested before the draw rule, because at the full length the position is drawn
    // and would otherwise be thrown away as a dead end.
    if (static_cast<int>(history.size()) == 2 * kDraughtsQuietMovesForDraw) return true;
    if (DraughtsDrawnByRule(history, position)) return false;  // too early
    for (const DraughtsMove& move : position.LegalMoves()) {
      Draughts next = position;
      next.Apply(move);
      const bool seen = std::any_of(history.begin(), history.end(), [&](const Draughts& d) { return d.SamePosition(next); });
      // A capture would restart the quiet count, and a position seen before could bring a draw by
      // repetition, so both kinds of move are left out. The present position is compared
      // separately as it is not in history yet.
      if (!move.jumped.empty() || seen || next.SamePosition(position)) continue;
      history.push_back(position);
      position = next;
      if (walk()) return true;
      // Undoes the move when the walk beyond it fails. The position has to be copied back before
      // pop_back destroys the stored one.
      position = history.back();
      history.pop_back();
    }
    return false;
  };
  ASSERT_TRUE(walk());
  // The history now holds one position for each quiet ply, so the draw falls due exactly at this
  // length.
  EXPECT_EQ(DraughtsDrawnByRule(history, position), DrawReason::kFortyMoves);
  EXPECT_EQ(position.quiet_plies(), 2 * kDraughtsQuietMovesForDraw);
}

struct MaterialCase {
  std::string name;
  BoardArray board;
  bool level;
};

class DraughtsMaterial : public testing::TestWithParam<MaterialCase> {};

TEST_P(DraughtsMaterial, IsLevelWithAsManyMenAndKingsEachSide) {
  EXPECT_EQ(Draughts(GetParam().board, Side::kNegative).MaterialLevel(), GetParam().level);
}

// ManAgainstKing has one piece a side and is still not level: men and kings are compared
// separately, not by the number of pieces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DraughtsMaterial,
    testing::Values(MaterialCase{"Start", Draughts().board(), true},
                    MaterialCase{"KingAgainstKing", Board({{18, kKing}, {81, -kKing}}), true},
                    MaterialCase{"ManAgainstKing", Board({{18, kMan}, {81, -kKing}}), false},
                    MaterialCase{"ManUp", Board({{18, kMan}, {16, kMan}, {81, -kMan}}), false}),
    [](const testing::TestParamInfo<MaterialCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sixtyfour::demo
