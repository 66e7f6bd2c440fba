// Negamax with alpha-beta pruning over a material and advancement score.
#include "hosts/demo/draughts_opponent.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace sixtyfour::demo {
namespace {

constexpr int kManValue = 100;
constexpr int kKingValue = 160;
constexpr int kAdvanceValue = 4;  // per row a man has come from its own back row
constexpr int kWinValue = 1'000'000;
constexpr int kInfinity = std::numeric_limits<int>::max();

// The score for the side to move: positive when it stands better.
int Evaluate(const Draughts& position) {
  int score = 0;
  for (int square = 11; square <= 88; ++square) {
    const std::int8_t code = position.board()[static_cast<std::size_t>(square)];
    if (code == 0 || code == kBorderValue) continue;
    const int advance = code > 0 ? RowOf(square) - 1 : 8 - RowOf(square);
    const int value = std::abs(code) == kDraughtsMan ? kManValue + kAdvanceValue * advance : kKingValue;
    score += BelongsTo(code, position.side_to_move()) ? value : -value;
  }
  return score;
}

int Search(const Draughts& position, int depth, int ply, int alpha, int beta) {
  const std::vector<DraughtsMove> moves = position.LegalMoves();
  if (moves.empty()) return -(kWinValue - ply);  // lost; the later the better
  if (depth == 0) return Evaluate(position);
  for (const DraughtsMove& move : moves) {
    Draughts next = position;
    next.Apply(move);
    alpha = std::max(alpha, -Search(next, depth - 1, ply + 1, -beta, -alpha));
    if (alpha >= beta) break;
  }
  return alpha;
}

}  // namespace

std::optional<DraughtsMove> ChooseDraughtsMove(const Draughts& position, int depth) {
  if (depth < 1) throw std::invalid_argument("a draughts search needs a depth of at least 1");
  std::optional<DraughtsMove> best;
  int best_score = -kInfinity;
  for (const DraughtsMove& move : position.LegalMoves()) {
    Draughts next = position;
    next.Apply(move);
    // A later move must be strictly better to displace an earlier one.
    const int score = -Search(next, depth - 1, 1, -kInfinity, -best_score);
    if (!best || score > best_score) {
      best = move;
      best_score = score;
    }
  }
  return best;
}

}  // namespace sixtyfour::demo
