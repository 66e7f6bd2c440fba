/*
 * Checks the draughts opponent through ChooseDraughtsMove alone: its choice is legal and
 * repeatable over up to 30 plies of play against itself, it keeps a man out of reach, and it
 * returns nothing when the side to move is stuck.
 */
#include "hosts/demo/draughts_opponent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sixtyfour::demo {
namespace {

TEST(DraughtsOpponent, PlaysLegalMovesAndTheSameOneEachTime) {
  Draughts game;
  for (int ply = 0; ply < 30 && !game.GameOver(); ++ply) {
    const std::optional<DraughtsMove> move = ChooseDraughtsMove(game);
    ASSERT_TRUE(move);
    const std::vector<DraughtsMove> legal = game.LegalMoves();
    EXPECT_NE(std::find(legal.begin(), legal.end(), *move), legal.end()) << "ply " << ply;
    EXPECT_EQ(ChooseDraughtsMove(game), move) << "ply " << ply;
    game.Apply(*move);
  }
}

TEST(DraughtsOpponent, DoesNotGiveAManAway) {
  BoardArray board = EmptyBoard();
  board[36] = kDraughtsMan;
  board[54] = -kDraughtsMan;  // would take a man on 45
  // The other step, to 45, loses the man: 54 jumps over 45 and lands on 36, which the step has
  // just emptied.
  EXPECT_EQ(ChooseDraughtsMove(Draughts(board, Side::kPositive)), (DraughtsMove{{36, 47}, {}}));
}

TEST(DraughtsOpponent, HasNoMoveWhenTheGameIsOver) {
  BoardArray board = EmptyBoard();
  board[54] = kDraughtsMan;
  EXPECT_EQ(ChooseDraughtsMove(Draughts(board, Side::kNegative)), std::nullopt);
}

}  // namespace
}  // namespace sixtyfour::demo
