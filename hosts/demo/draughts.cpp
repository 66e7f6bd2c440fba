// English draughts: move generation with forced and multiple captures, crowning, game end.
#include "hosts/demo/draughts.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

namespace sixtyfour::demo {
namespace {

// Square numbers go up by ten a row, so from 34 the offsets +9 and +11 reach 43 and 45. The order
// matters twice: Directions cuts the table in half by sign, and LegalMoves lists a piece's moves
// in this order.
constexpr int kKingDirections[] = {-11, -9, 9, 11};

// The diagonal steps open to the piece `code`: a man only forward, a king both ways.
std::span<const int> Directions(std::int8_t code) {
  const std::span<const int> all(kKingDirections);
  if (std::abs(code) == kDraughtsKing) return all;
  return code > 0 ? all.subspan(2) : all.first(2);
}

constexpr int CrowningRow(std::int8_t code) { return code > 0 ? 8 : 1; }

bool IsMan(std::int8_t code) { return std::abs(code) == kDraughtsMan; }

// False for a king on the far row, so a king can pass over that row in a capture and go on.
bool Crowns(std::int8_t code, int square) { return IsMan(code) && RowOf(square) == CrowningRow(code); }

}  // namespace

Draughts::Draughts() : board_(EmptyBoard()) {
  for (int square = 11; square <= 88; ++square) {
    if (!IsDarkSquare(square)) continue;
    // Each of the three rows has four dark squares (12, 14, 16 and 18 in row 1), which makes
    // twelve men. Numbers between the rows, such as 19 and 20, are dropped by the dark-square test
    // above.
    if (RowOf(square) <= 3) board_[static_cast<std::size_t>(square)] = kDraughtsMan;
    if (RowOf(square) >= 6) board_[static_cast<std::size_t>(square)] = -kDraughtsMan;
  }
}

Draughts::Draughts(const BoardArray& board, Side side_to_move) : board_(board), side_to_move_(side_to_move) {
  for (int square = 0; square < static_cast<int>(board.size()); ++square) {
    const std::int8_t code = board[static_cast<std::size_t>(square)];
    // The border is checked as strictly as the squares: move generation takes any 0 for an empty
    // square, so a 0 in the border would let pieces leave the board.
    const bool fits = !IsPlayable(square) ? code == kBorderValue
                      : !IsDarkSquare(square) ? code == 0
                                              : code == 0 || IsMan(code) || std::abs(code) == kDraughtsKing;
    if (!fits) {
      throw std::invalid_argument("draughts board: square " + std::to_string(square) + " cannot hold " +
                                  std::to_string(code));
    }
  }
}

std::vector<DraughtsMove> Draughts::LegalMoves() const {
  std::vector<DraughtsMove> moves;
  for (int square = 11; square <= 88; ++square) {
    const std::int8_t code = board_[static_cast<std::size_t>(square)];
    if (!BelongsTo(code, side_to_move_)) continue;
    // The path starts with the piece's own square and nothing jumped. AddCaptures stores nothing
    // for a path of one square, so a piece that cannot capture adds no move.
    DraughtsMove partial{.path = {square}, .jumped = {}};
    AddCaptures(code, partial, moves);
  }
  if (!moves.empty()) return moves;  // a capture is forced
  for (int square = 11; square <= 88; ++square) {
    if (BelongsTo(board_[static_cast<std::size_t>(square)], side_to_move_)) AddSteps(square, moves);
  }
  return moves;
}

void Draughts::AddSteps(int square, std::vector<DraughtsMove>& moves) const {
  for (int direction : Directions(board_[static_cast<std::size_t>(square)])) {
    if (At(board_, square + direction) == 0) moves.push_back({.path = {square, square + direction}, .jumped = {}});
  }
}

// Searches depth first, lengthening `partial` by one jump and undoing it before the next
// direction. The board stays unchanged meanwhile, so `code` is passed along rather than read from
// the square reached.
void Draughts::AddCaptures(std::int8_t code, DraughtsMove& partial, std::vector<DraughtsMove>& moves) const {
  const int square = partial.path.back();
  bool continued = false;
  if (!(partial.path.size() > 1 && Crowns(code, square))) {  // a crowning ends the move
    for (int direction : Directions(code)) {
      const int over = square + direction;
      const int landing = over + direction;
      // The jumping piece has left its first square, which it may pass again; the pieces it has
      // taken stay on the board until the move ends and cannot be taken twice.
      const bool open = At(board_, landing) == 0 || landing == partial.path.front();
      const bool enemy = BelongsTo(At(board_, over), Opponent(side_to_move_)) &&
                         std::find(partial.jumped.begin(), partial.jumped.end(), over) == partial.jumped.end();
      if (!open || !enemy) continue;
      continued = true;
      partial.path.push_back(landing);
      partial.jumped.push_back(over);
      AddCaptures(code, partial, moves);
      partial.path.pop_back();
      partial.jumped.pop_back();
    }
  }
  // Only a finished chain counts. If 34 can jump to 56 and then to 78, the move is 34, 56, 78, and
  // stopping at 56 is not offered.
  if (!continued && partial.path.size() > 1) moves.push_back(partial);
}

// Men and kings are balanced separately, so neither makes up for the other: two men against one
// king give 2 and -1, which is not level.
bool Draughts::MaterialLevel() const {
  int men = 0;
  int kings = 0;
  for (int square = 11; square <= 88; ++square) {
    const std::int8_t code = board_[static_cast<std::size_t>(square)];
    const int sign = code > 0 ? 1 : -1;
    if (IsMan(code)) men += sign;
    if (std::abs(code) == kDraughtsKing) kings += sign;
  }
  return men == 0 && kings == 0;
}

DraughtsMoveDisplay Draughts::Apply(const DraughtsMove& move) {
  const std::vector<DraughtsMove> legal = LegalMoves();
  // The comparison covers the jumped squares as well as the path, and it comes before any change
  // so that a refused move leaves the position intact.
  if (std::find(legal.begin(), legal.end(), move) == legal.end()) {
    throw std::invalid_argument("not a legal draughts move here");
  }
  const int from = move.path.front();
  const int to = move.path.back();
  std::int8_t code = board_[static_cast<std::size_t>(from)];
  // `code` is still the code before crowning, so a man's move onto the far row counts as a man's
  // move and resets the count.
  quiet_plies_ = move.jumped.empty() && !IsMan(code) ? quiet_plies_ + 1 : 0;
  // The first square is emptied before the last is filled, because a circular capture ends where
  // it began and the other order would erase the piece.
  board_[static_cast<std::size_t>(from)] = 0;
  for (int square : move.jumped) board_[static_cast<std::size_t>(square)] = 0;
  DraughtsMoveDisplay display{.path = MakeMovePath(move.path), .crowned_code = std::nullopt};
  if (Crowns(code, to)) {
    code = static_cast<std::int8_t>(code > 0 ? kDraughtsKing : -kDraughtsKing);
    display.crowned_code = code;
  }
  board_[static_cast<std::size_t>(to)] = code;
  side_to_move_ = Opponent(side_to_move_);
  return display;
}

std::optional<DrawReason> DraughtsDrawnByRule(const std::vector<Draughts>& history, const Draughts& position) {
  constexpr int kRepetitions = 3;
  // The count is in single moves of either side, so forty moves each means 80.
  if (position.quiet_plies() >= 2 * kDraughtsQuietMovesForDraw) return DrawReason::kFortyMoves;
  // A capture or a man's move cannot be undone: only the positions since the last can be the same.
  const std::size_t reach = std::min(history.size(), static_cast<std::size_t>(position.quiet_plies()));
  // Starts at 1 for `position` itself, which must not be in `history`; two equal earlier positions
  // make three. After eight quiet moves the last eight entries are compared. The minimum above
  // keeps the start index from going below zero when the history is shorter than the count.
  int seen = 1;
  for (std::size_t i = history.size() - reach; i < history.size(); ++i) seen += history[i].SamePosition(position);
  if (seen >= kRepetitions) return DrawReason::kRepetition;
  return std::nullopt;
}

}  // namespace sixtyfour::demo
