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
  EXPECT_EQ(game.LegalMoves().front(), (DraughtsMove{{62, 51}, {}}));
}

TEST(Draughts, ForcesACapture) {
  Draughts game(Board({{33, kMan}, {44, -kMan}, {17, kMan}}), Side::kPositive);
  EXPECT_EQ(game.LegalMoves(), (std::vector<DraughtsMove>{{{33, 55}, {44}}}));
  EXPECT_THROW(game.Apply({{17, 28}, {}}), std::invalid_argument);
  EXPECT_EQ(game.board()[17], kMan);
}

TEST(Draughts, DoubleJumpGoesOnToTheEndAndTakesBothMen) {
  Draughts game(Board({{33, kMan}, {44, -kMan}, {66, -kMan}, {82, -kMan}}), Side::kPositive);
  const DraughtsMove jump{{33, 55, 77}, {44, 66}};
  EXPECT_EQ(game.LegalMoves(), std::vector<DraughtsMove>{jump});
  const DraughtsMoveDisplay display = game.Apply(jump);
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
  EXPECT_THROW(Draughts(Board({{10, 0}}), Side::kPositive), std::invalid_argument);       // border
}

// Plays `paths` (simple moves or captures, each one of the legal moves) from `position`, keeping
// the positions before each move in `history`.
void Play(Draughts& position, std::vector<Draughts>& history, const std::vector<std::vector<int>>& paths) {
  for (const std::vector<int>& path : paths) {
    const std::vector<DraughtsMove> legal = position.LegalMoves();
    const auto move = std::find_if(legal.begin(), legal.end(), [&](const DraughtsMove& m) { return m.path == path; });
    ASSERT_NE(move, legal.end()) << "not legal: " << path.front() << "-" << path.back();
    history.push_back(position);
    position.Apply(*move);
  }
}

struct DrawCase {
  std::string name;
  BoardArray board;
  std::vector<std::vector<int>> paths;
  bool drawn;
};

class DraughtsDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(DraughtsDraw, ByTheThirdRepetitionOnly) {
  Draughts position(GetParam().board, Side::kNegative);
  std::vector<Draughts> history;
  Play(position, history, GetParam().paths);
  EXPECT_EQ(DraughtsDrawnByRule(history, position), GetParam().drawn);
}

// The two kings go out and back: after four moves the start stands again, after eight a third time.
const std::vector<std::vector<int>> kOutAndBack = {{88, 77}, {11, 22}, {77, 88}, {22, 11}};
std::vector<std::vector<int>> Repeated(int times, std::vector<std::vector<int>> tail = {}) {
  std::vector<std::vector<int>> paths;
  for (int i = 0; i < times; ++i) paths.insert(paths.end(), kOutAndBack.begin(), kOutAndBack.end());
  paths.insert(paths.end(), tail.begin(), tail.end());
  return paths;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DraughtsDraw,
    testing::Values(
        DrawCase{"Third", Board({{11, kKing}, {88, -kKing}}), Repeated(2), true},
        DrawCase{"SecondOnly", Board({{11, kKing}, {88, -kKing}}), Repeated(1, {{88, 77}, {11, 22}, {77, 88}}), false}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST(Draughts, QuietMovesCountKingsStepsAndStartAgainAtACaptureOrAMansMove) {
  Draughts position(Board({{11, kKing}, {88, -kKing}, {82, -kMan}, {46, kMan}, {57, -kKing}}), Side::kNegative);
  std::vector<Draughts> history;
  // The positive man on 46 is taken at once (forced), then kings step, then a man.
  Play(position, history, {{57, 35}});
  EXPECT_EQ(position.quiet_plies(), 0);
  Play(position, history, {{11, 22}, {88, 77}, {22, 33}});
  EXPECT_EQ(position.quiet_plies(), 3);
  Play(position, history, {{82, 73}});
  EXPECT_EQ(position.quiet_plies(), 0);
}

TEST(Draughts, FortyMovesOfEachSideWithoutACaptureOrAMansMoveDraw) {
  // A king each walks, by a search that backs out of dead ends, 80 quiet moves in which no
  // position stands twice: only the move count can draw it.
  Draughts position(Board({{11, kKing}, {88, -kKing}}), Side::kNegative);
  std::vector<Draughts> history;
  const std::function<bool()> walk = [&] {
    if (static_cast<int>(history.size()) == 2 * kDraughtsQuietMovesForDraw) return true;
    if (DraughtsDrawnByRule(history, position)) return false;  // too early
    for (const DraughtsMove& move : position.LegalMoves()) {
      Draughts next = position;
      next.Apply(move);
      const bool seen = std::any_of(history.begin(), history.end(), [&](const Draughts& d) { return d.SamePosition(next); });
      if (!move.jumped.empty() || seen || next.SamePosition(position)) continue;
      history.push_back(position);
      position = next;
      if (walk()) return true;
      position = history.back();
      history.pop_back();
    }
    return false;
  };
  ASSERT_TRUE(walk());
  EXPECT_TRUE(DraughtsDrawnByRule(history, position));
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

INSTANTIATE_TEST_SUITE_P(
    Cases, DraughtsMaterial,
    testing::Values(MaterialCase{"Start", Draughts().board(), true},
                    MaterialCase{"KingAgainstKing", Board({{11, kKing}, {88, -kKing}}), true},
                    MaterialCase{"ManAgainstKing", Board({{11, kMan}, {88, -kKing}}), false},
                    MaterialCase{"ManUp", Board({{11, kMan}, {13, kMan}, {88, -kMan}}), false}),
    [](const testing::TestParamInfo<MaterialCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sixtyfour::demo
