// A chess position in the driver's board terms and the screen work of each move.
#include "hosts/demo/chess_position.h"

#include <algorithm>
#include <array>
#include <cctype>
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

std::optional<std::int8_t> FenPiece(char letter) {
  constexpr std::string_view kLetters = "pnbrqk";
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  const std::size_t index = kLetters.find(lower);
  if (index == std::string_view::npos) return std::nullopt;
  const auto code = static_cast<std::int8_t>(index + 2);
  return lower == letter ? code : static_cast<std::int8_t>(-code);  // upper case is White
}

std::invalid_argument BadFen(std::string_view fen, std::string_view why) {
  return std::invalid_argument("FEN \"" + std::string(fen) + "\": " + std::string(why));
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
    const std::size_t end = std::min(text.find(' ', at), text.size());
    fields.push_back(text.substr(at, end - at));
    at = end;
  }
  return fields;
}

// A move counter: decimal digits, at most four.
std::optional<int> Counter(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = 10 * value + (c - '0');
  }
  return value;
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

ChessPosition ChessPosition::FromFen(std::string_view fen) {
  const std::vector<std::string_view> fields = Fields(fen);
  if (fields.size() != 4 && fields.size() != 6) throw BadFen(fen, "needs 4 or 6 fields");
  ChessPosition position;
  position.board_ = EmptyBoard();
  int row = 1, column = 1;
  for (char c : fields[0]) {
    if (c == '/') {
      if (column != 9 || row == 8) throw BadFen(fen, "each of the 8 ranks must hold 8 squares");
      ++row, column = 1;
    } else if (c >= '1' && c <= '8') {
      column += c - '0';
      if (column > 9) throw BadFen(fen, "a rank holds more than 8 squares");
    } else if (const std::optional<std::int8_t> code = FenPiece(c); code && column <= 8) {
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
    if (std::count(position.board_.begin(), position.board_.end(), king) != 1) {
      throw BadFen(fen, "each side needs exactly one king");
    }
    const auto pieces = std::count_if(position.board_.begin(), position.board_.end(),
                                      [&](std::int8_t code) { return BelongsTo(code, side); });
    if (pieces > 16 || std::count(position.board_.begin(), position.board_.end(), pawn) > 8) {
      throw BadFen(fen, "a side has more than 16 pieces or 8 pawns");
    }
  }

  if (fields[1] != "w" && fields[1] != "b") throw BadFen(fen, "the side to move is w or b");
  position.side_to_move_ = fields[1] == "w" ? kWhite : kBlack;

  position.castling_ = {false, false, false, false};
  if (fields[2] != "-") {
    for (char c : fields[2]) {
      bool* right = c == 'K' ? &position.castling_.white_king_side
                  : c == 'Q' ? &position.castling_.white_queen_side
                  : c == 'k' ? &position.castling_.black_king_side
                  : c == 'q' ? &position.castling_.black_queen_side
                             : nullptr;
      if (!right || *right) throw BadFen(fen, "castling rights are - or some of KQkq, each once");
      *right = true;
    }
  }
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
  if (position.KingAttacked(Opponent(position.side_to_move_))) throw BadFen(fen, "the side not to move is in check");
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

std::string ChessPosition::RepetitionKey() const {
  const std::string fen = Fen();
  std::size_t end = fen.size();
  for (int counters = 0; counters < 2; ++counters) end = fen.rfind(' ', end - 1);
  return fen.substr(0, end);
}

bool ChessPosition::InsufficientMaterial() const {
  int knights = 0;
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
  return knights == 0 && (bishops_by_colour[0] == 0 || bishops_by_colour[1] == 0);
}

bool ChessPosition::InCheck() const { return KingAttacked(side_to_move_); }

bool ChessPosition::KingAttacked(Side side) const {
  const std::int8_t king = static_cast<std::int8_t>(SignOf(side) * Code(ChessPiece::kKing));
  for (int square = 11; square <= 88; ++square) {
    if (board_[static_cast<std::size_t>(square)] == king) return IsAttackedBy(square, Opponent(side));
  }
  return false;
}

bool DrawnByRule(const std::vector<ChessPosition>& history, const ChessPosition& position) {
  constexpr int kFiftyMoves = 100;  // half-moves
  constexpr int kRepetitions = 3;
  if (position.halfmove_clock() >= kFiftyMoves || position.InsufficientMaterial()) return true;
  const std::string key = position.RepetitionKey();
  // Only positions since the last pawn move or capture can be the same.
  const std::size_t reach = std::min(history.size(), static_cast<std::size_t>(position.halfmove_clock()));
  int seen = 1;
  for (std::size_t i = history.size() - reach; i < history.size(); ++i) {
    if (history[i].RepetitionKey() == key) ++seen;
  }
  return seen >= kRepetitions;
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
