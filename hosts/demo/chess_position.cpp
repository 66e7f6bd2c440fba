// A chess position in the driver's board terms and the screen work of each move.
#include "hosts/demo/chess_position.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace sixtyfour::demo {
namespace {

constexpr int kWhiteKingHome = 85;  // e1
constexpr int kBlackKingHome = 15;  // e8

constexpr std::int8_t Code(ChessPiece piece) { return static_cast<std::int8_t>(piece); }

// The row a side's pawns promote on and the direction they move in.
constexpr int PromotionRow(Side side) { return side == kWhite ? 1 : 8; }
constexpr int PawnStep(Side side) { return side == kWhite ? -10 : 10; }

std::optional<ChessPiece> PromotionPiece(char letter) {
  switch (letter) {
    case 'q': return ChessPiece::kQueen;
    case 'r': return ChessPiece::kRook;
    case 'b': return ChessPiece::kBishop;
    case 'n': return ChessPiece::kKnight;
    default: return std::nullopt;
  }
}

char FenLetter(std::int8_t code) {
  constexpr std::string_view kLetters = "pnbrqk";  // codes 2..7
  const char letter = kLetters[static_cast<std::size_t>(std::abs(code) - 2)];
  return BelongsTo(code, kWhite) ? static_cast<char>(letter - 'a' + 'A') : letter;
}

std::invalid_argument BadMove(std::string_view uci_move, std::string_view why) {
  return std::invalid_argument("chess move \"" + std::string(uci_move) + "\": " + std::string(why));
}

}  // namespace

std::string SquareName(int square) {
  if (!IsPlayable(square)) throw std::invalid_argument("no chess square " + std::to_string(square));
  return {static_cast<char>('a' + ColumnOf(square) - 1), static_cast<char>('0' + 9 - RowOf(square))};
}

std::optional<int> ParseSquare(std::string_view name) {
  if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') {
    return std::nullopt;
  }
  return SquareAt(9 - (name[1] - '0'), name[0] - 'a' + 1);
}

bool IsUciMove(std::string_view text) {
  return (text.size() == 4 || (text.size() == 5 && PromotionPiece(text[4]))) && ParseSquare(text.substr(0, 2)) &&
         ParseSquare(text.substr(2, 2));
}

ChessPosition::ChessPosition() : board_(EmptyBoard()) {
  constexpr std::array kBackRow = {ChessPiece::kRook, ChessPiece::kKnight, ChessPiece::kBishop,
                                   ChessPiece::kQueen, ChessPiece::kKing,  ChessPiece::kBishop,
                                   ChessPiece::kKnight, ChessPiece::kRook};
  for (int column = 1; column <= 8; ++column) {
    const std::int8_t piece = Code(kBackRow[static_cast<std::size_t>(column - 1)]);
    board_[SquareAt(1, column)] = piece;
    board_[SquareAt(2, column)] = Code(ChessPiece::kPawn);
    board_[SquareAt(7, column)] = static_cast<std::int8_t>(-Code(ChessPiece::kPawn));
    board_[SquareAt(8, column)] = static_cast<std::int8_t>(-piece);
  }
}

std::string ChessPosition::Fen() const {
  std::string fen;
  for (int row = 1; row <= 8; ++row) {  // rank 8 first
    int empty = 0;
    for (int column = 1; column <= 8; ++column) {
      const std::int8_t code = board_[SquareAt(row, column)];
      if (code == 0) {
        ++empty;
        continue;
      }
      if (empty > 0) fen += static_cast<char>('0' + empty);
      empty = 0;
      fen += FenLetter(code);
    }
    if (empty > 0) fen += static_cast<char>('0' + empty);
    if (row < 8) fen += '/';
  }
  fen += side_to_move_ == kWhite ? " w " : " b ";
  const std::string castling = std::string(castling_.white_king_side ? "K" : "") +
                               (castling_.white_queen_side ? "Q" : "") +
                               (castling_.black_king_side ? "k" : "") +
                               (castling_.black_queen_side ? "q" : "");
  fen += castling.empty() ? "-" : castling;
  fen += ' ';
  fen += en_passant_square_ ? SquareName(*en_passant_square_) : "-";
  fen += ' ' + std::to_string(halfmove_clock_) + ' ' + std::to_string(fullmove_number_);
  return fen;
}

bool ChessPosition::InCheck() const {
  const std::int8_t king = static_cast<std::int8_t>(SignOf(side_to_move_) * Code(ChessPiece::kKing));
  for (int square = 11; square <= 88; ++square) {
    if (board_[static_cast<std::size_t>(square)] == king) return IsAttackedBy(square, Opponent(side_to_move_));
  }
  return false;
}

bool ChessPosition::IsAttackedBy(int square, Side attacker) const {
  const int sign = SignOf(attacker);
  auto holds = [&](int s, ChessPiece piece) { return At(board_, s) == sign * Code(piece); };
  // A pawn attacks the two squares diagonally ahead of it.
  const int pawn_step = PawnStep(attacker);
  if (holds(square - pawn_step - 1, ChessPiece::kPawn) || holds(square - pawn_step + 1, ChessPiece::kPawn)) {
    return true;
  }
  for (int offset : {8, 12, 19, 21}) {
    if (holds(square + offset, ChessPiece::kKnight) || holds(square - offset, ChessPiece::kKnight)) return true;
  }
  for (int offset : {1, 9, 10, 11}) {
    if (holds(square + offset, ChessPiece::kKing) || holds(square - offset, ChessPiece::kKing)) return true;
  }
  // Sliding pieces: the first piece along each line.
  for (int direction : {1, -1, 10, -10, 9, -9, 11, -11}) {
    const bool straight = direction == 1 || direction == -1 || direction == 10 || direction == -10;
    int s = square + direction;
    while (At(board_, s) == 0) s += direction;
    if (holds(s, ChessPiece::kQueen) || holds(s, straight ? ChessPiece::kRook : ChessPiece::kBishop)) return true;
  }
  return false;
}

ChessMoveDisplay ChessPosition::Apply(std::string_view uci_move) {
  if (!IsUciMove(uci_move)) throw BadMove(uci_move, "not of the form e2e4 or e7e8q");
  const std::optional<int> from = ParseSquare(uci_move.substr(0, 2));
  const std::optional<int> to = ParseSquare(uci_move.substr(2, 2));
  if (*from == *to) throw BadMove(uci_move, "goes nowhere");
  const std::int8_t mover = board_[static_cast<std::size_t>(*from)];
  if (!BelongsTo(mover, side_to_move_)) throw BadMove(uci_move, "no piece of the side to move on its first square");
  const std::int8_t target = board_[static_cast<std::size_t>(*to)];
  if (BelongsTo(target, side_to_move_)) throw BadMove(uci_move, "lands on a piece of its own side");

  const int sign = SignOf(side_to_move_);
  const bool pawn = mover == sign * Code(ChessPiece::kPawn);
  const bool promotes = pawn && RowOf(*to) == PromotionRow(side_to_move_);
  std::optional<ChessPiece> promotion;
  if (uci_move.size() == 5) {
    promotion = PromotionPiece(uci_move[4]);
    if (!promotes) throw BadMove(uci_move, "names a promotion for a move that is none");
  } else if (promotes) {
    throw BadMove(uci_move, "a pawn reaching the last row needs a promotion piece");
  }

  ChessMoveDisplay display;
  display.path = MakeMovePath({*from, *to});
  const bool capture = target != 0;
  if (pawn && ColumnOf(*from) != ColumnOf(*to) && !capture && *to == en_passant_square_) {
    const int taken = *to - PawnStep(side_to_move_);
    board_[static_cast<std::size_t>(taken)] = 0;
    display.en_passant_square = taken;
  }
  if (mover == sign * Code(ChessPiece::kKing) && std::abs(*to - *from) == 2) {
    const bool king_side = *to > *from;
    const int rook_from = SquareAt(RowOf(*from), king_side ? 8 : 1);
    const int rook_to = (*from + *to) / 2;
    const int king_home = side_to_move_ == kWhite ? kWhiteKingHome : kBlackKingHome;
    if (*from != king_home || board_[static_cast<std::size_t>(rook_from)] != sign * Code(ChessPiece::kRook)) {
      throw BadMove(uci_move, "castles without the king and rook on their first squares");
    }
    board_[static_cast<std::size_t>(rook_to)] = board_[static_cast<std::size_t>(rook_from)];
    board_[static_cast<std::size_t>(rook_from)] = 0;
    display.rook_path = MakeMovePath({rook_from, rook_to});
  }
  board_[static_cast<std::size_t>(*from)] = 0;
  board_[static_cast<std::size_t>(*to)] = mover;
  if (promotion) {
    const std::int8_t code = static_cast<std::int8_t>(sign * Code(*promotion));
    board_[static_cast<std::size_t>(*to)] = code;
    display.promotion_code = code;
  }

  UpdateCastlingRights(*from, *to);
  en_passant_square_.reset();
  if (pawn && std::abs(*to - *from) == 20) en_passant_square_ = (*from + *to) / 2;
  halfmove_clock_ = pawn || capture ? 0 : halfmove_clock_ + 1;
  if (side_to_move_ == kBlack) ++fullmove_number_;
  side_to_move_ = Opponent(side_to_move_);
  return display;
}

void ChessPosition::UpdateCastlingRights(int from, int to) {
  for (int square : {from, to}) {
    if (square == kWhiteKingHome || square == SquareAt(8, 8)) castling_.white_king_side = false;
    if (square == kWhiteKingHome || square == SquareAt(8, 1)) castling_.white_queen_side = false;
    if (square == kBlackKingHome || square == SquareAt(1, 8)) castling_.black_king_side = false;
    if (square == kBlackKingHome || square == SquareAt(1, 1)) castling_.black_queen_side = false;
  }
}

}  // namespace sixtyfour::demo
