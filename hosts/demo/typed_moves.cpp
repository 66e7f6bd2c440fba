#include "hosts/demo/typed_moves.h"

#include <algorithm>
#include <cctype>

#include "hosts/demo/chess_moves.h"
#include "hosts/demo/chess_notation.h"

namespace sixtyfour::demo {

namespace {

constexpr int kDraughtsSquares = 32;

// `text` with "q" put in before its check and annotation marks: "e8+" becomes "e8q+".
std::string WithQueen(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && std::string_view("+#!?").find(text[end - 1]) != std::string_view::npos) --end;
  return std::string(text.substr(0, end)) + "q" + std::string(text.substr(end));
}

bool Contains(const std::vector<std::string>& moves, std::string_view move) {
  return std::find(moves.begin(), moves.end(), move) != moves.end();
}

// Why the SAN `text` names no legal move: each move of the mover's pieces to another square (with
// each promotion piece) that the text could name is asked about, and a king left in check wins.
MoveRefusal WhySanRefused(const ChessPosition& position, std::string_view text,
                          const std::vector<std::string>& legal_moves) {
  const Side mover = position.side_to_move();
  for (int from = 11; from <= 88; ++from) {
    if (!IsPlayable(from) || !BelongsTo(At(position.board(), from), mover)) continue;
    for (int to = 11; to <= 88; ++to) {
      if (!IsPlayable(to) || to == from) continue;
      for (const char* promotion : {"", "q", "r", "b", "n"}) {
        const std::string pair = SquareName(from) + SquareName(to) + promotion;
        if (Contains(legal_moves, pair) || MoveOfSan(position, text, {pair}) != pair) continue;
        if (WhyRefused(position, from, to) == MoveRefusal::kKingInCheck) return MoveRefusal::kKingInCheck;
      }
    }
  }
  return MoveRefusal::kCannotGoThere;
}

// "15x24x31" as its numbers; nothing unless numbers 1..32 stand between single '-' or 'x'.
std::optional<std::vector<int>> DraughtsNumbers(std::string_view text) {
  std::vector<int> numbers;
  std::size_t at = 0;
  for (;;) {
    int number = 0;
    const std::size_t first = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - first < 2) {
      number = 10 * number + (text[at++] - '0');
    }
    if (at == first || number < 1 || number > kDraughtsSquares) return std::nullopt;
    numbers.push_back(number);
    if (at == text.size()) break;
    const char separator = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at++])));
    if (separator != '-' && separator != 'x') return std::nullopt;
  }
  if (numbers.size() < 2) return std::nullopt;
  return numbers;
}

}  // namespace

std::variant<std::string, MoveRefusal> ReadTypedChessMove(const ChessPosition& position, std::string_view text,
                                                          const std::vector<std::string>& legal_moves) {
  if (IsUciMove(text)) {
    if (Contains(legal_moves, text) || (text.size() == 4 && Contains(legal_moves, std::string(text) + "q"))) {
      return std::string(text);
    }
    return WhyRefused(position, *ParseSquare(text.substr(0, 2)), *ParseSquare(text.substr(2, 2)));
  }
  if (std::optional<std::string> move = MoveOfSan(position, text, legal_moves)) return *move;
  if (std::optional<std::string> move = MoveOfSan(position, WithQueen(text), legal_moves)) {
    return move->substr(0, 4);
  }
  return WhySanRefused(position, text, legal_moves);
}

std::optional<int> DraughtsSquareOfNumber(int number) {
  if (number < 1 || number > kDraughtsSquares) return std::nullopt;
  const int row = 8 - (number - 1) / 4;
  const int place = (number - 1) % 4;  // from the first mover's right, which is column 8's side
  // Of the row's two columns for that place, the one with row + column odd.
  int column = 8 - 2 * place;
  if ((row + column) % 2 == 0) --column;
  return SquareAt(row, column);
}

std::optional<DraughtsMove> ReadTypedDraughtsMove(const Draughts& position, std::string_view text) {
  const std::optional<std::vector<int>> numbers = DraughtsNumbers(text);
  if (!numbers) return std::nullopt;
  std::vector<int> squares;
  for (int number : *numbers) squares.push_back(*DraughtsSquareOfNumber(number));
  for (const DraughtsMove& move : position.LegalMoves()) {
    const bool ends = squares.size() == 2 && move.path.front() == squares.front() && move.path.back() == squares.back();
    if (move.path == squares || ends) return move;
  }
  return std::nullopt;
}

}  // namespace sixtyfour::demo
