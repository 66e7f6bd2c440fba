// A chess position in the driver's board terms and the screen work of each move.
#include "hosts/demo/chess_position.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "hosts/demo/chess_moves.h"
#include "hosts/demo/shown_text.h"

namespace sixtyfour::demo {
namespace {

// Holds the state of a chess game at one moment, reads and writes it as FEN, and carries it
// forward move by move. Apply checks a UCI move against LegalMoves, works out what the screen has
// to show, and leaves the change of state to Play, which does no legality check. LegalMoves in
// turn calls Play and IsAttackedBy, so neither of those may come to depend on LegalMoves.
// DrawnByRule compares positions through RepetitionKey, which leaves out the move counters.
constexpr int kWhiteKingHome = 85;  // e1
constexpr int kBlackKingHome = 15;  // e8

constexpr std::int8_t Code(ChessPiece piece) { return static_cast<std::int8_t>(piece); }

// The direction a side's pawns move in.
constexpr int PawnStep(Side side) { return side == kWhite ? -10 : 10; }

// Takes lower case alone and refuses king and pawn. IsUciMove uses it too, so a fifth letter that
// passes there also resolves in FromUci.
std::optional<ChessPiece> PromotionPiece(char letter) {
  switch (letter) {
    case 'q': return ChessPiece::kQueen;
    case 'r': return ChessPiece::kRook;
    case 'b': return ChessPiece::kBishop;
    case 'n': return ChessPiece::kKnight;
    default: return std::nullopt;
  }
}

// Needs the code of a piece: an empty square's 0 would index outside the letters, and Fen skips
// those first. Code -2 gives 'P' and 7 gives 'k'.
char FenLetter(std::int8_t code) {
  constexpr std::string_view kLetters = "pnbrqk";  // codes 2..7
  const char letter = kLetters[static_cast<std::size_t>(std::abs(code) - 2)];
  return BelongsTo(code, kWhite) ? static_cast<char>(letter - 'a' + 'A') : letter;
}

std::optional<std::int8_t> FenPiece(char letter) {
  constexpr std::string_view kLetters = "pnbrqk";
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  const std::size_t index = kLetters.find(lower);
  if (index == std::string_view::npos) return std::nullopt;
  // The place in the letters plus 2 is the piece code: 'n' is at 1 and gives 3, 'N' gives -3.
  const auto code = static_cast<std::int8_t>(index + 2);
  return lower == letter ? code : static_cast<std::int8_t>(-code);  // upper case is White
}

std::invalid_argument BadFen(std::string_view fen, std::string_view why) {
  return std::invalid_argument("FEN " + ShownText(fen) + ": " + std::string(why));
}

// The FEN's fields, split at runs of blanks.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    // The last field has no blank after it; the search then yields npos, which min cuts to the end
    // of the text.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    fields.push_back(text.substr(at, end - at));
    at = end;
  }
  return fields;
}

// A move counter: decimal digits, at most four.
std::optional<int> Counter(std::string_view text) {
  // The limit of four digits keeps the value at 9999 or less, so the sum below cannot overflow.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = 10 * value + (c - '0');
  }
  return value;
}

std::invalid_argument BadMove(std::string_view uci_move, std::string_view why) {
  return std::invalid_argument("chess move " + ShownText(uci_move) + ": " + std::string(why));
}

// The fewest pawns that must have promoted for a side to hold these pieces: queens beyond one,
// rooks and knights beyond two, bishops beyond one on each colour of square.
int PromotionsNeeded(const BoardArray& board, Side side) {
  std::array<int, 8> count{};  // by piece code
  std::array<int, 2> bishops_by_colour{};
  for (int square = 11; square <= 88; ++square) {
    const std::int8_t code = At(board, square);
    if (!IsPlayable(square) || !BelongsTo(code, side)) continue;
    ++count[static_cast<std::size_t>(std::abs(code))];
    if (std::abs(code) == Code(ChessPiece::kBishop)) {
      // Row plus column is even on one colour of square and odd on the other: f1 gives 8 + 6 = 14,
      // c1 gives 8 + 3 = 11.
      ++bishops_by_colour[static_cast<std::size_t>((RowOf(square) + ColumnOf(square)) % 2)];
    }
  }
  const auto beyond = [](int have, int start) { return std::max(0, have - start); };
  // Three queens and two bishops on squares of one colour need 2 + 1 = 3 promotions; the pieces of
  // the starting position need none.
  return beyond(count[Code(ChessPiece::kQueen)], 1) + beyond(count[Code(ChessPiece::kRook)], 2) +
         beyond(count[Code(ChessPiece::kKnight)], 2) + beyond(bishops_by_colour[0], 1) + beyond(bishops_by_colour[1], 1);
}

}  // namespace

std::string ChessMove::Uci() const {
  std::string text = SquareName(from) + SquareName(to);
  // Codes start at 2, so a queen's 6 picks index 4, 'q'.
  if (promotion) text += "pnbrqk"[static_cast<std::size_t>(Code(*promotion) - 2)];
  return text;
}

// Judges the form alone; whether the move can be played is for the caller to test, as Apply does.
std::optional<ChessMove> ChessMove::FromUci(std::string_view text) {
  if (!IsUciMove(text)) return std::nullopt;
  ChessMove move{.from = *ParseSquare(text.substr(0, 2)), .to = *ParseSquare(text.substr(2, 2)), .promotion = std::nullopt};
  if (text.size() == 5) move.promotion = PromotionPiece(text[4]);
  return move;
}

std::string SquareName(int square) {
  if (!IsPlayable(square)) throw std::invalid_argument("no chess square " + std::to_string(square));
  return {static_cast<char>('a' + ColumnOf(square) - 1), static_cast<char>('0' + 9 - RowOf(square))};
}

// The inverse of SquareName: "e4" is row 9 - 4 = 5 and column 5, square 55. Upper-case files are
// refused.
std::optional<int> ParseSquare(std::string_view name) {
  if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') {
    return std::nullopt;
  }
  return SquareAt(9 - (name[1] - '0'), name[0] - 'a' + 1);
}

bool IsUciMove(std::string_view text) {
  // The length is tested first, which keeps the substr calls within the text. A promotion letter
  // is accepted whatever the squares are.
  return (text.size() == 4 || (text.size() == 5 && PromotionPiece(text[4]))) && ParseSquare(text.substr(0, 2)) &&
         ParseSquare(text.substr(2, 2));
}

ChessPosition::ChessPosition() : board_(EmptyBoard()) {
  constexpr std::array kBackRow = {ChessPiece::kRook, ChessPiece::kKnight, ChessPiece::kBishop,
                                   ChessPiece::kQueen, ChessPiece::kKing,  ChessPiece::kBishop,
                                   ChessPiece::kKnight, ChessPiece::kRook};
  for (int column = 1; column <= 8; ++column) {
    // One row serves both sides, so the kings stand in column 5, on 15 and 85, the squares the
    // home constants name. Black's codes are positive, White's negative.
    const std::int8_t piece = Code(kBackRow[static_cast<std::size_t>(column - 1)]);
    board_[SquareAt(1, column)] = piece;
    board_[SquareAt(2, column)] = Code(ChessPiece::kPawn);
    board_[SquareAt(7, column)] = static_cast<std::int8_t>(-Code(ChessPiece::kPawn));
    board_[SquareAt(8, column)] = static_cast<std::int8_t>(-piece);
  }
}

// Checks the fields in order and throws std::invalid_argument at the first rule broken. The order
// matters: the king count comes before the tests that call KingSquare, and the side to move is
// read before the en passant square that depends on it. With four fields the counters keep the
// values a new ChessPosition has.
ChessPosition ChessPosition::FromFen(std::string_view fen) {
  const std::vector<std::string_view> fields = Fields(fen);
  if (fields.size() != 4 && fields.size() != 6) throw BadFen(fen, "needs 4 or 6 fields");
  ChessPosition position;
  position.board_ = EmptyBoard();
  // The column is the next square to fill, so a full rank leaves it at 9.
  int row = 1, column = 1;
  char previous = 0;
  // FEN gives the ranks from the 8th down.
  const auto too_long = [&] { return BadFen(fen, "rank " + std::to_string(9 - row) + " holds more than 8 squares"); };
  for (char c : fields[0]) {
    // Any digit counts squares, so that "9" is told as a rank too long; 0 counts none.
    const bool digit = c >= '0' && c <= '9';
    // Adjacent digits would give one rank several spellings, such as "44" for "8".
    if (digit && previous >= '0' && previous <= '9') throw BadFen(fen, "two digits in a row on a rank");
    previous = c;
    if (c == '/') {
      if (column != 9 || row == 8) throw BadFen(fen, "each of the 8 ranks must hold 8 squares");
      ++row, column = 1;
    } else if (c == '0') {
      throw BadFen(fen, "a rank counts its empty squares from 1 to 8, not 0");
    } else if (digit) {
      column += c - '0';
      // A piece followed by "8" reaches 2 + 8 = 10 and is refused; "8" alone reaches 9, a full
      // rank.
      if (column > 9) throw too_long();
    } else if (const std::optional<std::int8_t> code = FenPiece(c)) {
      if (column > 8) throw too_long();
      if (std::abs(*code) == Code(ChessPiece::kPawn) && (row == 1 || row == 8)) {
        throw BadFen(fen, "a pawn on the first or last rank");
      }
      position.board_[static_cast<std::size_t>(SquareAt(row, column++))] = *code;
    } else {
      throw BadFen(fen, "the board holds something other than pieces, digits and /");
    }
  }
  if (row != 8 || column != 9) throw BadFen(fen, "each of the 8 ranks must hold 8 squares");
  for (Side side : {kWhite, kBlack}) {
    const auto king = static_cast<std::int8_t>(SignOf(side) * Code(ChessPiece::kKing));
    const auto pawn = static_cast<std::int8_t>(SignOf(side) * Code(ChessPiece::kPawn));
    // KingSquare searches for the king without handling its absence, so this count is what it
    // rests on.
    if (std::count(position.board_.begin(), position.board_.end(), king) != 1) {
      throw BadFen(fen, "each side needs exactly one king");
    }
    const auto pieces = std::count_if(position.board_.begin(), position.board_.end(),
                                      [&](std::int8_t code) { return BelongsTo(code, side); });
    const auto pawns = std::count(position.board_.begin(), position.board_.end(), pawn);
    if (pieces > 16 || pawns > 8) throw BadFen(fen, "a side has more than 16 pieces or 8 pawns");
    // Each promotion uses up one of 8 pawns: 7 pawns with two queens make 7 + 1 = 8 and pass, 8
    // pawns with two queens make 9 and do not.
    if (pawns + PromotionsNeeded(position.board_, side) > 8) {
      throw BadFen(fen, "a side has more promoted pieces than pawns missing");
    }
  }

  if (fields[1] != "w" && fields[1] != "b") throw BadFen(fen, "the side to move is w or b");
  position.side_to_move_ = fields[1] == "w" ? kWhite : kBlack;

  position.castling_ = {false, false, false, false};
  if (fields[2] != "-") {
    constexpr std::string_view kOrder = "KQkq";
    std::size_t next = 0;  // the letters stand in the order of kOrder, each once
    for (char c : fields[2]) {
      // Searching from just past the last match refuses both repeats and wrong order: in "QK" the
      // Q moves next to 2, and K is not found from there on.
      const std::size_t index = kOrder.find(c, next);
      if (index == std::string_view::npos) throw BadFen(fen, "castling rights are - or some of KQkq, in that order");
      next = index + 1;
    }
    position.castling_ = {fields[2].find('K') != std::string_view::npos, fields[2].find('Q') != std::string_view::npos,
                          fields[2].find('k') != std::string_view::npos, fields[2].find('q') != std::string_view::npos};
  }
  // Move generation reads the castling right without looking for the rook, so a right with a piece
  // missing must be stopped here.
  const auto at_home = [&](int king_square, int rook_square, Side side) {
    return position.board_[static_cast<std::size_t>(king_square)] == SignOf(side) * Code(ChessPiece::kKing) &&
           position.board_[static_cast<std::size_t>(rook_square)] == SignOf(side) * Code(ChessPiece::kRook);
  };
  if ((position.castling_.white_king_side && !at_home(kWhiteKingHome, SquareAt(8, 8), kWhite)) ||
      (position.castling_.white_queen_side && !at_home(kWhiteKingHome, SquareAt(8, 1), kWhite)) ||
      (position.castling_.black_king_side && !at_home(kBlackKingHome, SquareAt(1, 8), kBlack)) ||
      (position.castling_.black_queen_side && !at_home(kBlackKingHome, SquareAt(1, 1), kBlack))) {
    throw BadFen(fen, "a castling right without its king and rook on their first squares");
  }

  if (fields[3] != "-") {
    const std::optional<int> square = ParseSquare(fields[3]);
    // The pawn of the side that just moved stands one row beyond the square, the square and the
    // one it came from are empty.
    const Side mover = Opponent(position.side_to_move_);
    const int step = PawnStep(mover);
    // With White to move and "e6" (35), Black has just moved: the row must be 3, a black pawn must
    // stand on e5 (45), and e7 (25) must be empty. The missing square is tested first, before it
    // is dereferenced.
    if (!square || RowOf(*square) != (mover == kWhite ? 6 : 3) ||
        At(position.board_, *square + step) != SignOf(mover) * Code(ChessPiece::kPawn) ||
        At(position.board_, *square) != 0 || At(position.board_, *square - step) != 0) {
      throw BadFen(fen, "no pawn has just passed over the en passant square");
    }
    position.en_passant_square_ = *square;
  }

  if (fields.size() == 6) {
    const std::optional<int> halfmoves = Counter(fields[4]);
    const std::optional<int> moves = Counter(fields[5]);
    if (!halfmoves || !moves || *moves < 1) throw BadFen(fen, "the move counters are 0.. and 1.., at most 4 digits");
    position.halfmove_clock_ = *halfmoves;
    position.fullmove_number_ = *moves;
  }
  // The side that has just moved cannot have left its own king attacked.
  if (position.KingAttacked(Opponent(position.side_to_move_))) throw BadFen(fen, "the side not to move is in check");
  // One move gives check with one piece, or with two when it uncovers a line of a second: so one
  // of two is a bishop, rook or queen.
  const Attacks checkers = position.AttacksOn(position.KingSquare(position.side_to_move_),
                                              Opponent(position.side_to_move_), 3);
  if (checkers.count > 2 || (checkers.count == 2 && !checkers.by_slider)) {
    throw BadFen(fen, "a check no move could give");
  }
  return position;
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
      // A run of empty squares is written when a piece ends it, and below when the rank does. A
      // rank with one white pawn on the e-file becomes "4P3".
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
  // Both counters are written even when the position was read from four fields; RepetitionKey
  // counts on finding them at the end.
  fen += ' ' + std::to_string(halfmove_clock_) + ' ' + std::to_string(fullmove_number_);
  return fen;
}

std::string ChessPosition::RepetitionKey() const {
  ChessPosition key = *this;
  // A pawn that passed a square makes a different position only when it can be taken there.
  if (en_passant_square_) {
    // Legal moves are used so that a pawn which may not take because its king would be attacked
    // does not count.
    const std::vector<ChessMove> moves = LegalMoves(*this);
    const bool can_take = std::any_of(moves.begin(), moves.end(), [&](const ChessMove& move) {
      // A pawn can reach this square only by taking: the pawn that passed over it blocks the
      // straight way. Other pieces may land there without capturing en passant.
      return move.to == *en_passant_square_ && std::abs(At(board_, move.from)) == Code(ChessPiece::kPawn);
    });
    if (!can_take) key.en_passant_square_.reset();
  }
  const std::string fen = key.Fen();
  std::size_t end = fen.size();
  // Each round cuts one field from the end, first the move number, then the half-move clock.
  // Board, side, castling rights and en passant square remain.
  for (int counters = 0; counters < 2; ++counters) end = fen.rfind(' ', end - 1);
  return fen.substr(0, end);
}

bool ChessPosition::InsufficientMaterial() const {
  int knights = 0;
  // Both sides' pieces are counted together, as the verdict does not depend on who owns them.
  std::array<int, 2> bishops_by_colour{};
  for (int square = 11; square <= 88; ++square) {
    const std::int8_t code = At(board_, square);
    if (!IsPlayable(square) || code == 0) continue;
    switch (static_cast<ChessPiece>(std::abs(code))) {
      case ChessPiece::kKing: break;
      case ChessPiece::kKnight: ++knights; break;
      case ChessPiece::kBishop: ++bishops_by_colour[static_cast<std::size_t>((RowOf(square) + ColumnOf(square)) % 2)]; break;
      default: return false;  // a pawn, rook or queen can mate
    }
  }
  const int bishops = bishops_by_colour[0] + bishops_by_colour[1];
  if (knights + bishops <= 1) return true;
  // Past one minor piece the position is dead here only if no knight is left and every bishop runs
  // on one colour. Two knights, or a knight against a bishop, therefore return false.
  return knights == 0 && (bishops_by_colour[0] == 0 || bishops_by_colour[1] == 0);
}

bool ChessPosition::InCheck() const { return KingAttacked(side_to_move_); }

int ChessPosition::KingSquare(Side side) const {
  const std::int8_t king = static_cast<std::int8_t>(SignOf(side) * Code(ChessPiece::kKing));
  const auto found = std::find(board_.begin(), board_.end(), king);
  // The board is indexed by square number, so the offset found is the square itself.
  return static_cast<int>(found - board_.begin());  // every position has its two kings
}

bool ChessPosition::KingAttacked(Side side) const { return IsAttackedBy(KingSquare(side), Opponent(side)); }

// The history holds the earlier positions, latest last and without the current one, which is
// counted separately. When several rules apply, the first tested gives the reason.
std::optional<DrawReason> DrawnByRule(const std::vector<ChessPosition>& history, const ChessPosition& position) {
  constexpr int kFiftyMoves = 100;  // half-moves
  constexpr int kRepetitions = 3;
  if (position.InsufficientMaterial()) return DrawReason::kBareMaterial;
  if (position.halfmove_clock() >= kFiftyMoves) return DrawReason::kFiftyMoves;
  const std::string key = position.RepetitionKey();
  // Only positions since the last pawn move or capture can be the same.
  const std::size_t reach = std::min(history.size(), static_cast<std::size_t>(position.halfmove_clock()));
  int seen = 1;
  for (std::size_t i = history.size() - reach; i < history.size(); ++i) {
    if (history[i].RepetitionKey() == key) ++seen;
  }
  if (seen >= kRepetitions) return DrawReason::kRepetition;
  return std::nullopt;
}

// One attacker settles the question, so the search stops at the first.
bool ChessPosition::IsAttackedBy(int square, Side attacker) const { return AttacksOn(square, attacker, 1).count > 0; }

// Looks outward from the square for pieces that could reach it, and stops once `enough` are found.
// The count may then fall short of the true number, and by_slider speaks for the counted attackers
// alone.
ChessPosition::Attacks ChessPosition::AttacksOn(int square, Side attacker, int enough) const {
  const int sign = SignOf(attacker);
  auto holds = [&](int s, ChessPiece piece) { return At(board_, s) == sign * Code(piece); };
  Attacks attacks;
  // Records an attacker and returns true when the search may stop, which is why the callers put it
  // after the test for the piece.
  const auto found = [&](bool slider) {
    ++attacks.count;
    attacks.by_slider = attacks.by_slider || slider;
    return attacks.count >= enough;
  };
  // A pawn attacks the two squares diagonally ahead of it.
  const int pawn_step = PawnStep(attacker);
  for (int side_step : {-1, 1}) {
    // Steps back against the pawn's direction: for e6 (35) and White attacking, 35 + 10 = 45, so
    // the pawns looked for stand on 44 and 46, d5 and f5.
    if (holds(square - pawn_step + side_step, ChessPiece::kPawn) && found(false)) return attacks;
  }
  // Half of the knight's steps; adding and subtracting each gives all eight, and likewise for the
  // king below.
  for (int offset : {8, 12, 19, 21}) {
    for (int s : {square + offset, square - offset}) {
      if (holds(s, ChessPiece::kKnight) && found(false)) return attacks;
    }
  }
  for (int offset : {1, 9, 10, 11}) {
    for (int s : {square + offset, square - offset}) {
      if (holds(s, ChessPiece::kKing) && found(false)) return attacks;
    }
  }
  // Sliding pieces: the first piece along each line.
  for (int direction : {1, -1, 10, -10, 9, -9, 11, -11}) {
    const bool straight = direction == 1 || direction == -1 || direction == 10 || direction == -10;
    // Starts beside the square, so whatever stands on the square itself plays no part. The walk
    // has no bounds test and needs the border to read as nonzero.
    int s = square + direction;
    while (At(board_, s) == 0) s += direction;
    if ((holds(s, ChessPiece::kQueen) || holds(s, straight ? ChessPiece::kRook : ChessPiece::kBishop)) && found(true)) {
      return attacks;
    }
  }
  return attacks;
}

// Refuses a move by throwing before anything is changed. The display work comes before Play
// because it reads the old board and the side that is moving.
ChessMoveDisplay ChessPosition::Apply(std::string_view uci_move) {
  const std::optional<ChessMove> move = ChessMove::FromUci(uci_move);
  if (!move) throw BadMove(uci_move, "not of the form e2e4 or e7e8q");
  const std::vector<ChessMove> legal = LegalMoves(*this);
  // The promotion is part of the comparison: "e7e8" for a pawn is not found, since the generator
  // gives such moves a piece each time.
  if (std::find(legal.begin(), legal.end(), *move) == legal.end()) throw BadMove(uci_move, "not a legal move here");

  ChessMoveDisplay display;
  display.path = MakeMovePath({move->from, move->to});
  const std::int8_t mover = board_[static_cast<std::size_t>(move->from)];
  const auto kind = static_cast<ChessPiece>(std::abs(mover));
  if (kind == ChessPiece::kPawn && ColumnOf(move->from) != ColumnOf(move->to) && At(board_, move->to) == 0) {
    // The pawn taken stands behind the destination as the mover sees it: d5 takes e6 is 44 to 35,
    // and 35 + 10 = 45 is e5.
    display.en_passant_square = move->to - PawnStep(side_to_move_);
  }
  if (kind == ChessPiece::kKing && std::abs(move->to - move->from) == 2) {
    const int rook_from = SquareAt(RowOf(move->from), move->to > move->from ? 8 : 1);
    // The rook lands midway along the king's path: for e1g1 it goes from 88 to (85 + 87) / 2 = 86,
    // for e1c1 from 81 to 84.
    display.rook_path = MakeMovePath({rook_from, (move->from + move->to) / 2});
  }
  Play(*move);
  // Read after Play, when the square holds the new piece with its side's sign.
  if (move->promotion) display.promotion_code = board_[static_cast<std::size_t>(move->to)];
  return display;
}

// Carries out a move without judging it; LegalMoves relies on that to try moves that may expose
// the king. What moved and whether it captured are read first, as the board is overwritten below.
void ChessPosition::Play(const ChessMove& move) {
  const std::int8_t mover = board_[static_cast<std::size_t>(move.from)];
  const bool capture = board_[static_cast<std::size_t>(move.to)] != 0;
  const auto kind = static_cast<ChessPiece>(std::abs(mover));
  if (kind == ChessPiece::kPawn && ColumnOf(move.from) != ColumnOf(move.to) && !capture) {
    board_[static_cast<std::size_t>(move.to - PawnStep(side_to_move_))] = 0;  // en passant
  }
  if (kind == ChessPiece::kKing && std::abs(move.to - move.from) == 2) {
    const int rook_from = SquareAt(RowOf(move.from), move.to > move.from ? 8 : 1);
    board_[static_cast<std::size_t>((move.from + move.to) / 2)] = board_[static_cast<std::size_t>(rook_from)];
    board_[static_cast<std::size_t>(rook_from)] = 0;
  }
  board_[static_cast<std::size_t>(move.from)] = 0;
  board_[static_cast<std::size_t>(move.to)] =
      move.promotion ? static_cast<std::int8_t>(SignOf(side_to_move_) * Code(*move.promotion)) : mover;

  // Both ends count, so this also covers a rook captured on its corner.
  UpdateCastlingRights(move.from, move.to);
  en_passant_square_.reset();
  // A difference of 20 is two rows: e2 to e4 is 75 to 55 and leaves 65, e3. It is set whether or
  // not a pawn can take there; RepetitionKey sorts that out.
  if (kind == ChessPiece::kPawn && std::abs(move.to - move.from) == 20) en_passant_square_ = (move.from + move.to) / 2;
  // An en passant capture finds its destination empty and so is no `capture` here, but as a pawn
  // move it resets the clock all the same.
  halfmove_clock_ = kind == ChessPiece::kPawn || capture ? 0 : halfmove_clock_ + 1;
  if (side_to_move_ == kBlack) ++fullmove_number_;
  // Changed last, because the en passant, promotion and move number steps above still need the
  // side that moved.
  side_to_move_ = Opponent(side_to_move_);
}

void ChessPosition::UpdateCastlingRights(int from, int to) {
  // Rights are switched off here and not restored. A rook going from h1 (88) to take on h8 (18)
  // ends the king-side right of both sides at once.
  for (int square : {from, to}) {
    if (square == kWhiteKingHome || square == SquareAt(8, 8)) castling_.white_king_side = false;
    if (square == kWhiteKingHome || square == SquareAt(8, 1)) castling_.white_queen_side = false;
    if (square == kBlackKingHome || square == SquareAt(1, 8)) castling_.black_king_side = false;
    if (square == kBlackKingHome || square == SquareAt(1, 1)) castling_.black_queen_side = false;
  }
}

}  // namespace sixtyfour::demo
