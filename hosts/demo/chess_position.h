// A chess position in the driver's board terms: the board array, side to move, castling rights
// and en passant square; applies a move in UCI notation and says what the screen must do for it.
// A position read from FEN is one a game can reach; a move applied is a legal one (chess_moves.h
// finds them).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/demo/board_terms.h"
#include "hosts/demo/game_reasons.h"

namespace sixtyfour::demo {

// The driver names squares as its chess edge labels do in orientation 0: column 1..8 is file
// "a".."h" and row r is rank 9 − r, so square 11 is a8 and 81 is a1. The positive side, on rows 1
// and 2, is therefore Black and the negative side White, which moves first.
inline constexpr Side kWhite = Side::kNegative;
inline constexpr Side kBlack = Side::kPositive;

// Piece codes of the positive side; the other side's are their negations.
enum class ChessPiece : std::int8_t { kPawn = 2, kKnight = 3, kBishop = 4, kRook = 5, kQueen = 6, kKing = 7 };

class ChessPosition;

// Why the rules end the game as drawn after `history` (the positions before each move played, in
// order) led to `position`: material that can never mate, fifty moves of each side without a pawn
// move or capture, or the third time the same position stands; nothing while none holds.
std::optional<DrawReason> DrawnByRule(const std::vector<ChessPosition>& history, const ChessPosition& position);

// "a8" for 11 .. "h1" for 88; the square must be playable.
std::string SquareName(int square);
// The square of "a1".."h8"; nullopt for anything else.
std::optional<int> ParseSquare(std::string_view name);

// Whether `text` has the form of a move in UCI notation: two squares a1..h8 and, for a
// promotion, one of the letters q r b n ("e2e4", "e7e8q"). Says nothing of legality.
bool IsUciMove(std::string_view text);

// A move in the host's terms: from and to squares of the board array, the piece a pawn becomes.
struct ChessMove {
  int from = 0;
  int to = 0;
  std::optional<ChessPiece> promotion;
  bool operator==(const ChessMove&) const = default;

  // "e2e4", "e7e8q".
  std::string Uci() const;
  // The move of a text in UCI notation; nullopt when IsUciMove refuses it.
  static std::optional<ChessMove> FromUci(std::string_view text);
};

// What the screen needs for one move, in this order when the host shows the move itself:
// service 25 with `path`, then with `rook_path` if any; service 5 with code 0 on
// `en_passant_square`; service 5 with `promotion_code` on the destination. Service 5 leaves an
// occupied square's picture alone, so service 24 redraws after the last of them. After the user
// dragged the piece (service 28) the driver has already moved it: only the rest remains.
struct ChessMoveDisplay {
  MovePath path;                          // the moving piece: from, to, 0
  std::optional<MovePath> rook_path;      // castling: the rook's from, to, 0
  std::optional<int> en_passant_square;   // the pawn taken en passant, to be emptied
  std::optional<int> promotion_code;      // the new piece code of the destination (CL = −code)
  bool operator==(const ChessMoveDisplay&) const = default;
};

class ChessPosition {
 public:
  // The starting position, which is the driver's board array at load; White to move.
  ChessPosition();
  // The position of a FEN record (the two move counters may be left off). Throws
  // std::invalid_argument when it is malformed or no game could stand so: not one king a side, a
  // pawn on the first or last rank, more pieces than promotions of the pawns missing could give, a
  // castling right without its king and rook at home, an en passant square no pawn just passed, the
  // side not to move in check, or a check no move could give (by three pieces, or by two of which
  // neither is a bishop, rook or queen). Digits run together ("44") and castling letters out of
  // the order KQkq are malformed too.
  static ChessPosition FromFen(std::string_view fen);

  struct CastlingRights {
    bool white_king_side = true;
    bool white_queen_side = true;
    bool black_king_side = true;
    bool black_queen_side = true;
  };

  const BoardArray& board() const { return board_; }
  Side side_to_move() const { return side_to_move_; }
  const CastlingRights& castling() const { return castling_; }
  // The square a pawn passed over on the last move, whether or not a pawn can take there.
  std::optional<int> en_passant_square() const { return en_passant_square_; }

  // Forsyth-Edwards Notation, as "position fen" takes it.
  std::string Fen() const;
  // The FEN without its two move counters: equal for positions that count as the same for a
  // repetition (pieces, side to move, castling rights, and the en passant square only when a pawn
  // can lawfully take there).
  std::string RepetitionKey() const;
  // Moves by either side since the last pawn move or capture.
  int halfmove_clock() const { return halfmove_clock_; }
  // The number of the move being played, from 1, counted up after each of Black's moves.
  int fullmove_number() const { return fullmove_number_; }
  // Neither side can ever mate: kings alone, or with one knight or bishop, or with bishops all on
  // squares of one colour.
  bool InsufficientMaterial() const;

  // Whether the king of the side to move is attacked (no legal move then means checkmate).
  bool InCheck() const;
  // Whether a piece of `attacker` attacks `square` (a playable one).
  bool IsAttackedBy(int square, Side attacker) const;
  // The square of `side`'s king.
  int KingSquare(Side side) const;

  // Plays `uci_move` ("e2e4", "e7e8q", castling as the king's move "e1g1") and returns what the
  // screen must do. Throws std::invalid_argument, leaving the position unchanged, when the move is
  // malformed or not one of the legal moves.
  ChessMoveDisplay Apply(std::string_view uci_move);
  // Plays `move`, which must be a legal one (or at least a piece of the side to move going where it
  // could go but for its own king's safety): the fast path of the move generator.
  void Play(const ChessMove& move);

 private:
  bool KingAttacked(Side side) const;
  struct Attacks {
    int count = 0;
    bool by_slider = false;  // one of them is a bishop, rook or queen
  };
  // The pieces of `attacker` that attack `square`, counted up to `enough`.
  Attacks AttacksOn(int square, Side attacker, int enough) const;
  void UpdateCastlingRights(int from, int to);

  BoardArray board_;
  Side side_to_move_ = kWhite;
  CastlingRights castling_;
  std::optional<int> en_passant_square_;  // the square a pawn passed over on the last move
  int halfmove_clock_ = 0;
  int fullmove_number_ = 1;
};

}  // namespace sixtyfour::demo
