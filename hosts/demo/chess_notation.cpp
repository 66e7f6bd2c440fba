// Standard algebraic notation from a position and its legal moves, and back.
#include "hosts/demo/chess_notation.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace sixtyfour::demo {

namespace {

// Translates between UCI moves and SAN, with the caller's list of legal moves as the measure in
// both directions. SanWithoutCheck writes the shortest from-square detail that tells the move from
// its rivals in that list; CheckMark supplies the ending once the move has been played. MoveOfSan
// takes the text apart from both ends and filters the list by what it found, so it returns a move
// exactly as the list spells it.
constexpr std::string_view kPieceLetters = "  PNBRQK";  // by piece code 2..7

// The sign of the code is the side and is dropped. The two leading blanks fill indexes 0 and 1, so
// a pawn's code 2 lands on 'P'.
char PieceLetter(std::int8_t code) { return kPieceLetters[static_cast<std::size_t>(std::abs(code))]; }

char FileLetter(int square) { return static_cast<char>('a' + ColumnOf(square) - 1); }
// Rows count down from the 8th rank, so row 8 gives '1'.
char RankDigit(int square) { return static_cast<char>('0' + 9 - RowOf(square)); }

// The SAN without check mark and annotations: what is left of "Nf3+!" is "Nf3".
std::string_view Bare(std::string_view san) {
  while (!san.empty() && std::string_view("+#!?").find(san.back()) != std::string_view::npos) {
    san.remove_suffix(1);
  }
  return san;
}

}  // namespace

std::string SanWithoutCheck(const ChessPosition& position, std::string_view uci_move,
                            const std::vector<std::string>& legal_moves) {
  if (!IsUciMove(uci_move)) throw std::invalid_argument("no move in UCI notation: \"" + std::string(uci_move) + "\"");
  // IsUciMove has already parsed both halves, so neither optional is empty here.
  const int from = *ParseSquare(uci_move.substr(0, 2));
  const int to = *ParseSquare(uci_move.substr(2, 2));
  const BoardArray& board = position.board();
  const std::int8_t mover = At(board, from);
  const bool capture = At(board, to) != 0;
  const auto kind = static_cast<ChessPiece>(std::abs(mover));
  // No other king move changes the square number by 2: e1g1 is 85 to 87, e1c1 is 85 to 83.
  if (kind == ChessPiece::kKing && std::abs(to - from) == 2) return to > from ? "O-O" : "O-O-O";

  std::string san;
  if (kind == ChessPiece::kPawn) {
    // A pawn that changes file captures, en passant onto an empty square too.
    if (ColumnOf(from) != ColumnOf(to)) san = std::string{FileLetter(from), 'x'};
    san += SquareName(to);
    if (uci_move.size() == 5) {
      san += '=';
      san += static_cast<char>(uci_move[4] - 'a' + 'A');
    }
    return san;
  }
  san = PieceLetter(mover);
  bool rival = false, same_file = false, same_rank = false;
  // A rival is the same kind and colour going to the same square. A pinned piece has no such move
  // in the legal list and so forces no extra letter.
  for (const std::string& other : legal_moves) {
    const std::optional<int> other_from = ParseSquare(std::string_view(other).substr(0, 2));
    if (!other_from || *other_from == from || other.substr(2, 2) != uci_move.substr(2, 2) ||
        At(board, *other_from) != mover) {
      continue;
    }
    rival = true;
    same_file = same_file || ColumnOf(*other_from) == ColumnOf(from);
    same_rank = same_rank || RowOf(*other_from) == RowOf(from);
  }
  // The file is preferred, the rank serves when the file is shared, and both are written when each
  // alone is shared. Knights on b1 and f3 give "Nbd2", rooks on a1 and a5 give "R1a3", and a queen
  // on h4 with others on e4 and h1 gives "Qh4e1".
  if (rival && (!same_file || same_rank)) san += FileLetter(from);
  if (rival && same_file) san += RankDigit(from);
  if (capture) san += 'x';
  san += SquareName(to);
  return san;
}

std::string CheckMark(const ChessPosition& after, bool has_legal_moves) {
  // Tested before the move count, so stalemate gets no mark.
  if (!after.InCheck()) return "";
  return has_legal_moves ? "+" : "#";
}

std::optional<std::string> MoveOfSan(const ChessPosition& position, std::string_view san,
                                     const std::vector<std::string>& legal_moves) {
  std::string_view bare = Bare(san);
  const BoardArray& board = position.board();
  const int king = position.KingSquare(position.side_to_move());
  const int sign = SignOf(position.side_to_move());
  if (bare == "O-O" || bare == "0-0" || bare == "O-O-O" || bare == "0-0-0") {
    const std::string castling = SquareName(king) + SquareName(bare.size() == 3 ? king + 2 : king - 2);
    for (const std::string& move : legal_moves) {
      if (move == castling) return move;
    }
    return std::nullopt;
  }

  // [piece] [from file] [from rank] [x or - or :] to-square [[=] promotion]
  ChessPiece piece = ChessPiece::kPawn;
  // Upper case alone counts as a piece, which keeps "bxc3" a pawn move. The blank is excluded
  // because the padding of kPieceLetters would match it.
  if (!bare.empty() && kPieceLetters.find(bare.front()) != std::string_view::npos && bare.front() != ' ') {
    piece = static_cast<ChessPiece>(kPieceLetters.find(bare.front()));
    bare.remove_prefix(1);
  }
  std::optional<char> promotion;
  // A move without promotion ends in a rank digit, so a trailing letter can be taken as the
  // promotion; it is lowered to match UCI.
  if (!bare.empty() && std::string_view("QRBNqrbn").find(bare.back()) != std::string_view::npos) {
    promotion = static_cast<char>(std::tolower(static_cast<unsigned char>(bare.back())));
    bare.remove_suffix(1);
    if (!bare.empty() && bare.back() == '=') bare.remove_suffix(1);
  }
  if (bare.size() < 2) return std::nullopt;
  const std::optional<int> to = ParseSquare(bare.substr(bare.size() - 2));
  bare.remove_suffix(2);
  if (!bare.empty() && std::string_view("x-:").find(bare.back()) != std::string_view::npos) bare.remove_suffix(1);
  // What remains is the from square, file before rank: "Ng1f3" has lost 'N' and "f3" by now and
  // leaves "g1".
  std::optional<char> from_file, from_rank;
  if (!bare.empty() && bare.front() >= 'a' && bare.front() <= 'h') {
    from_file = bare.front();
    bare.remove_prefix(1);
  }
  if (!bare.empty() && bare.front() >= '1' && bare.front() <= '8') {
    from_rank = bare.front();
    bare.remove_prefix(1);
  }
  if (!to || !bare.empty()) return std::nullopt;

  std::optional<std::string> found;
  for (const std::string& move : legal_moves) {
    const std::optional<ChessMove> candidate = ChessMove::FromUci(move);
    // The code must match in sign too, so the piece belongs to the side to move. Without a
    // promotion letter just four-character moves match: "e8" does not find "e7e8q".
    if (!candidate || candidate->to != *to || At(board, candidate->from) != sign * static_cast<int>(piece) ||
        (from_file && FileLetter(candidate->from) != *from_file) ||
        (from_rank && RankDigit(candidate->from) != *from_rank) ||
        (promotion ? move.size() != 5 || move[4] != *promotion : move.size() != 4)) {
      continue;
    }
    if (found) return std::nullopt;  // ambiguous
    found = move;
  }
  return found;
}

}  // namespace sixtyfour::demo
