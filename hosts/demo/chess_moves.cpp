// Chess move generation: the moves each piece could make, kept when the mover's king is safe after.
#include "hosts/demo/chess_moves.h"

#include <array>
#include <cstdlib>

namespace sixtyfour::demo {
namespace {

// Finds the legal moves of a position in two stages. PseudoLegalMoves scans the board and collects
// moves by piece kind; LegalMoves then plays each on a copy of the position and drops those that
// leave the mover's king attacked. WhyRefused runs the first stage alone, to tell a move that
// exposes the king from one the piece cannot make, and Perft repeats LegalMoves down a tree of
// positions. Squares count ten to a row from the 8th rank down, so e1 is 85 and a White pawn
// advances by -10.
constexpr std::array kKnightSteps = {-21, -19, -12, -8, 8, 12, 19, 21};
constexpr std::array kKingSteps = {-11, -10, -9, -1, 1, 9, 10, 11};
constexpr std::array kStraightSteps = {-10, -1, 1, 10};
constexpr std::array kDiagonalSteps = {-11, -9, 9, 11};
constexpr std::array kPromotions = {ChessPiece::kQueen, ChessPiece::kRook, ChessPiece::kBishop, ChessPiece::kKnight};

// The moves of the side to move that follow each piece's way of moving, some of which may leave
// its own king attacked.
class PseudoLegalMoves {
 public:
  explicit PseudoLegalMoves(const ChessPosition& position)
      : position_(position), board_(position.board()), side_(position.side_to_move()) {}

  // Good for one call per object: the collected moves are moved out of moves_ at the end.
  std::vector<ChessMove> Find() {
    moves_.reserve(64);
    for (int square = 11; square <= 88; ++square) {
      const std::int8_t code = At(board_, square);
      // The range 11 to 88 also runs over numbers between the rows, such as 19 and 20, which are
      // no squares of the board.
      if (!IsPlayable(square) || !BelongsTo(code, side_)) continue;
      switch (static_cast<ChessPiece>(std::abs(code))) {
        case ChessPiece::kPawn: Pawn(square); break;
        case ChessPiece::kKnight: Steps(square, kKnightSteps); break;
        case ChessPiece::kBishop: Slides(square, kDiagonalSteps); break;
        case ChessPiece::kRook: Slides(square, kStraightSteps); break;
        case ChessPiece::kQueen:
          Slides(square, kStraightSteps);
          Slides(square, kDiagonalSteps);
          break;
        case ChessPiece::kKing:
          Steps(square, kKingSteps);
          Castling(square);
          break;
      }
    }
    return std::move(moves_);
  }

 private:
  bool Enemy(int square) const { return BelongsTo(At(board_, square), Opponent(side_)); }
  bool Empty(int square) const { return At(board_, square) == 0; }

  // Has no edge test, so a number outside the board must read as neither empty nor enemy. A knight
  // on a1 (81) gets b3 (81 - 19 = 62) and c2 (81 - 8 = 73).
  template <std::size_t N>
  void Steps(int from, const std::array<int, N>& steps) {
    for (int step : steps) {
      if (Empty(from + step) || Enemy(from + step)) moves_.push_back({from, from + step, std::nullopt});
    }
  }

  template <std::size_t N>
  void Slides(int from, const std::array<int, N>& steps) {
    for (int step : steps) {
      int to = from + step;
      // Runs until something stands in the way, the border included; that blocker is a further
      // move when it is an enemy.
      for (; Empty(to); to += step) moves_.push_back({from, to, std::nullopt});
      if (Enemy(to)) moves_.push_back({from, to, std::nullopt});
    }
  }

  void Pawn(int from) {
    const int step = side_ == kWhite ? -10 : 10;
    const int start_row = side_ == kWhite ? 7 : 2;
    const int last_row = side_ == kWhite ? 1 : 8;
    const auto add = [&](int to) {
      if (RowOf(to) != last_row) {
        moves_.push_back({from, to, std::nullopt});
        return;
      }
      for (ChessPiece piece : kPromotions) moves_.push_back({from, to, piece});
    };
    if (Empty(from + step)) {
      add(from + step);
      // Nested in the test of the first square, so a pawn cannot jump over a piece: e2 (75) needs
      // both 65 and 55 empty.
      if (RowOf(from) == start_row && Empty(from + 2 * step)) add(from + 2 * step);
    }
    for (int to : {from + step - 1, from + step + 1}) {
      // An unset en passant square equals no number, so this then adds plain captures alone. From
      // e5 (45) White looks at 34 and 36, which are d6 and f6.
      if (Enemy(to) || to == position_.en_passant_square()) add(to);
    }
  }

  // The king on its first square, the squares up to the rook empty, and the king neither in check
  // nor passing an attacked square; where it lands is judged as every move's is.
  void Castling(int king) {
    // King and rook are not looked up here: FromFen accepts a right only with both at home, and
    // Play clears it when either square is left or captured on.
    const ChessPosition::CastlingRights& rights = position_.castling();
    const bool white = side_ == kWhite;
    const Side enemy = Opponent(side_);
    if (!(white ? rights.white_king_side || rights.white_queen_side : rights.black_king_side || rights.black_queen_side) ||
        position_.IsAttackedBy(king, enemy)) {
      return;
    }
    if ((white ? rights.white_king_side : rights.black_king_side) && Empty(king + 1) && Empty(king + 2) &&
        !position_.IsAttackedBy(king + 1, enemy)) {
      moves_.push_back({king, king + 2, std::nullopt});
    }
    // The square next to the rook (king - 3) must be empty but may be attacked, since the king
    // does not cross it.
    if ((white ? rights.white_queen_side : rights.black_queen_side) && Empty(king - 1) && Empty(king - 2) &&
        Empty(king - 3) && !position_.IsAttackedBy(king - 1, enemy)) {
      moves_.push_back({king, king - 2, std::nullopt});
    }
  }

  // Refers to the caller's position, which must outlive this object.
  const ChessPosition& position_;
  const BoardArray& board_;
  Side side_;
  std::vector<ChessMove> moves_;
};

}  // namespace

std::vector<ChessMove> LegalMoves(const ChessPosition& position) {
  std::vector<ChessMove> moves = PseudoLegalMoves(position).Find();
  const Side mover = position.side_to_move();
  const int king = position.KingSquare(mover);
  ChessPosition after;
  // The king's square is looked up once, before the moves; when the king itself moves, its
  // destination is tested instead. Castling is tested with the rook already moved.
  std::erase_if(moves, [&](const ChessMove& move) {
    after = position;
    after.Play(move);
    return after.IsAttackedBy(move.from == king ? move.to : king, Opponent(mover));
  });
  return moves;
}

// Expects a move that is not legal and does not check that. A pseudo-legal match can then have
// failed on king safety alone.
MoveRefusal WhyRefused(const ChessPosition& position, int from, int to) {
  for (const ChessMove& move : PseudoLegalMoves(position).Find()) {
    if (move.from == from && move.to == to) return MoveRefusal::kKingInCheck;
  }
  // Castling, which the generator leaves out when the king is in check or passes an attacked
  // square: the king two squares along its first row towards a rook it may castle with, the
  // squares between them empty.
  const Side mover = position.side_to_move();
  const int home = mover == kWhite ? 85 : 15;
  const ChessPosition::CastlingRights& rights = position.castling();
  const BoardArray& board = position.board();
  const bool king_side = to == home + 2 && (mover == kWhite ? rights.white_king_side : rights.black_king_side) &&
                         At(board, home + 1) == 0 && At(board, home + 2) == 0;
  const bool queen_side = to == home - 2 && (mover == kWhite ? rights.white_queen_side : rights.black_queen_side) &&
                          At(board, home - 1) == 0 && At(board, home - 2) == 0 && At(board, home - 3) == 0;
  // With the right held and the squares empty, an attack on the king's square or the one it
  // crosses is what made Castling() leave the move out.
  if (from == home && (king_side || queen_side)) return MoveRefusal::kKingInCheck;
  return MoveRefusal::kCannotGoThere;
}

std::vector<std::string> LegalUciMoves(const ChessPosition& position) {
  std::vector<std::string> moves;
  for (const ChessMove& move : LegalMoves(position)) moves.push_back(move.Uci());
  return moves;
}

std::uint64_t Perft(const ChessPosition& position, int depth) {
  if (depth <= 0) return 1;
  const std::vector<ChessMove> moves = LegalMoves(position);
  // The last level is counted without playing its moves. From the starting position depth 1 gives
  // 20 and depth 2 adds up 20 replies for each of the 20 moves, 400.
  if (depth == 1) return moves.size();
  std::uint64_t count = 0;
  for (const ChessMove& move : moves) {
    ChessPosition after = position;
    after.Play(move);
    count += Perft(after, depth - 1);
  }
  return count;
}

}  // namespace sixtyfour::demo
