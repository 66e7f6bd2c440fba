/*
 * Carries a chess game from move input to the screen and its record. Dropped, typed and engine
 * moves are checked with the help of legal_moves_ and then go through Play, which advances
 * position, record and board together. history_, san_ and uci_ hold one entry per move played and
 * must grow and shrink together. legal_moves_ has to be refilled whenever position_ changes,
 * because Status takes an empty list for mate or stalemate. Once engine_ becomes null, the same
 * object goes on as a game for two players.
 */
#include "hosts/demo/chess_match.h"

#include <algorithm>

#include "hosts/demo/chess_moves.h"
#include "hosts/demo/chess_notation.h"
#include "hosts/demo/language_menus.h"
#include "hosts/demo/typed_moves.h"

namespace sixtyfour::demo {

namespace {

// Item order of the promotion menu: queen, rook, bishop, knight.
constexpr std::array<const char*, 4> kPromotionLetters{"q", "r", "b", "n"};

// The sign is dropped, so both sides count alike; a code not listed counts 0.
int MaterialValue(std::int8_t code) {
  switch (code < 0 ? -code : code) {
    case 2: return 1;
    case 3:
    case 4: return 3;
    case 5: return 5;
    case 6: return 9;
    default: return 0;
  }
}

}  // namespace

ChessMatch::ChessMatch(BoardScreen& screen, UciEngine* engine, std::uint64_t nodes, const ChessGameRecord& opening,
                       EngineWait wait)
    : screen_(screen),
      engine_(engine),
      wait_(std::move(wait)),
      engine_name_(engine && !engine->name().empty() ? engine->name() : "Chess engine"),
      nodes_(nodes),
      position_(ChessPosition::FromFen(opening.start_fen)),
      start_fen_(position_.Fen()),
      two_players_from_start_(engine == nullptr) {
  // Stops at the shorter of the two lists, so that each replayed move has both notations. The
  // moves are applied without being shown; only the position they lead to is drawn.
  for (std::size_t i = 0; i < opening.uci.size() && i < opening.san.size(); ++i) {
    history_.push_back(position_);
    position_.Apply(opening.uci[i]);
    san_.push_back(opening.san[i]);
    uci_.push_back(opening.uci[i]);
  }
  legal_moves_ = LegalUciMoves(position_);
  user_side_ = position_.side_to_move();
  // Show draws the icons of the status held, so the status is emptied first to keep a previous
  // game's icons off the new board.
  screen_.SetStatus({});
  screen_.Show(position_.board());
  ShowStatus();
}

// Worked out afresh at each call. The order decides: a resignation outranks everything, and mate
// or stalemate on the board outranks an agreed draw or one by rule.
MatchStatus ChessMatch::Status() const {
  MatchStatus status;
  status.to_move = position_.side_to_move();
  status.check = position_.InCheck();
  if (resigned_) {
    status.over = true;
    // Between two players the side to move resigned.
    status.winner = Opponent(engine_ ? user_side_ : position_.side_to_move());
  } else if (legal_moves_.empty()) {
    status.over = true;
    if (status.check) {
      status.winner = Opponent(position_.side_to_move());
    } else {
      status.drawn = DrawReason::kStalemate;
    }
  } else if (drawn_) {
    status.over = true;
    status.drawn = DrawReason::kAgreed;
  } else if ((status.drawn = DrawnByRule(history_, position_))) {
    // The condition assigns as well as tests: status.drawn keeps the reason found, or stays empty
    // while the game goes on.
    status.over = true;
  }
  return status;
}

bool ChessMatch::MayLift(int square) const {
  if (engine_) return ComputerMatch::MayLift(square);
  const MatchStatus status = Status();
  return !status.over && BelongsTo(At(board(), square), status.to_move);
}

bool ChessMatch::ComputerToMove() const { return engine_ && ComputerMatch::ComputerToMove(); }

std::optional<Side> ChessMatch::user_side() const {
  if (!engine_) return std::nullopt;
  return user_side_;
}

void ChessMatch::ChangeSides() {
  if (engine_) ComputerMatch::ChangeSides();
}


void ChessMatch::UserDropped(int from, int to) {
  std::string uci_move = SquareName(from) + SquareName(to);
  const auto legal = [&](const std::string& move) {
    return std::find(legal_moves_.begin(), legal_moves_.end(), move) != legal_moves_.end();
  };
  // A promotion is recognised by its queen form: for e7 to e8, "e7e8q" is in the list, so the menu
  // is asked and a knight makes it "e7e8n".
  if (legal(uci_move + "q")) uci_move += AskPromotion();
  if (!legal(uci_move)) {
    // position_ has not changed yet, so its board is still the one from before the drop.
    screen_.UndoDrop(from, to, position_.board());
    screen_.Choose(RefusalMenu(WhyRefused(position_, from, to)));
    return;
  }
  Play(uci_move, true);
}

void ChessMatch::UserTyped(std::string_view text) {
  if (Status().over) return;
  const std::variant<std::string, MoveRefusal> typed = ReadTypedChessMove(position_, text, legal_moves_);
  if (const auto* refusal = std::get_if<MoveRefusal>(&typed)) {
    screen_.Choose(RefusalMenu(*refusal));
    return;
  }
  std::string uci_move = std::get<std::string>(typed);
  // A typed move that already names its piece has five characters and skips the menu.
  if (uci_move.size() == 4 && std::find(legal_moves_.begin(), legal_moves_.end(), uci_move + "q") != legal_moves_.end()) {
    uci_move += AskPromotion();
  }
  Play(uci_move, false);
}

std::string ChessMatch::AskPromotion() {
  const int item = screen_.Choose(menu::kPromotion);
  return kPromotionLetters[static_cast<std::size_t>(std::clamp(item, 1, 4) - 1)];
}

void ChessMatch::ComputerMoves() {
  if (!engine_ || Status().over) return;
  if (const std::optional<std::string> move = EngineMove()) Play(*move, false);
}

std::optional<std::string> ChessMatch::EngineMove() {
  try {
    const std::optional<std::string> move =
        screen_.WhileThinking([&] { return SearchedMove(); });
    // Asked only in a live position: "no move" is as wrong as a move the rules refuse.
    if (move && std::find(legal_moves_.begin(), legal_moves_.end(), *move) != legal_moves_.end()) return move;
  } catch (const ChessEngineError&) {
    // It ended, hung or wrote nonsense: the same for the game as a wrong move.
  }
  // From here on the user moves for both sides; this also happens when the engine fails during a
  // hint.
  engine_ = nullptr;
  engine_failed_ = true;
  screen_.Choose(menu::kEngineFailed);
  // Sets a new status without the thinking flag, which stays set when the search throws before
  // EndThinking.
  ShowStatus();
  return std::nullopt;
}

std::optional<std::string> ChessMatch::SearchedMove() {
  engine_->StartSearch(position_.Fen(), nodes_);
  for (;;) {
    const auto until = wait_ ? wait_(*engine_) : std::chrono::steady_clock::time_point::max();
    // No reply by the time given leads to another round of waiting. A reply without a move also
    // ends the loop, and EngineMove then gives the engine up.
    if (const std::optional<SearchReply> reply = engine_->AwaitReply(until)) return reply->move;
  }
}

void ChessMatch::Play(const std::string& uci_move, bool dragged) {
  history_.push_back(position_);
  // The notation needs the position and the legal moves from before the move, while the check mark
  // below needs those from after it.
  const std::string san = SanWithoutCheck(position_, uci_move, legal_moves_);
  const ChessMoveDisplay display = position_.Apply(uci_move);
  // The record follows the position before the screen does, so that whoever reads the game while
  // the move is shown reads both alike.
  legal_moves_ = LegalUciMoves(position_);
  san_.push_back(san + CheckMark(position_, !legal_moves_.empty()));
  uci_.push_back(uci_move);
  if (!dragged) screen_.MovePiece(display.path);
  if (display.rook_path) screen_.MovePiece(*display.rook_path);
  const bool set_squares = display.en_passant_square || display.promotion_code;
  if (display.en_passant_square) screen_.Set(*display.en_passant_square, 0);
  // path[1] is the square the pawn arrives on.
  if (display.promotion_code) screen_.Set(display.path[1], static_cast<std::int8_t>(*display.promotion_code));
  // Set writes to the hidden page only, so the change shows after this redraw.
  if (set_squares) screen_.RedrawPieces();
  ShowStatus();
  AnnounceResult();
}

void ChessMatch::ShowStatus() {
  const MatchStatus status = Status();
  screen_.SetStatus(StatusIcons{.to_move = status.to_move, .check = status.check, .won = status.winner.has_value()});
}

void ChessMatch::AnnounceResult() {
  const MatchStatus status = Status();
  if (!status.over) return;
  // A game that is over without a draw reason has a winner, so the dereference holds.
  screen_.Choose(status.drawn ? DrawnMenu(*status.drawn) : *status.winner == kWhite ? menu::kWhiteWon : menu::kBlackWon);
}

void ChessMatch::TakeBack() {
  // Back to the user's last turn: the user's move and the reply that followed it; between two
  // players, the last move.
  const std::optional<std::size_t> keep =
      LastUserTurn(history_, engine_ ? user_side_ : Opponent(position_.side_to_move()));
  if (!keep) return;
  // Copied before the resize, which destroys this entry. Entry k is the position before move k,
  // counted from 0, so keeping k entries leaves exactly the moves that led to it.
  position_ = history_[*keep];
  history_.resize(*keep);
  san_.resize(*keep);
  uci_.resize(*keep);
  resigned_ = drawn_ = false;
  legal_moves_ = LegalUciMoves(position_);
  screen_.Show(position_.board());
  ShowStatus();
}

void ChessMatch::OfferDraw() {
  if (Status().over) return;
  // The computer takes a draw when the material stands level; two players have agreed to it.
  int balance = 0;
  for (std::int8_t code : position_.board()) {
    if (code > 1) balance += MaterialValue(code);
    if (code < -1) balance -= MaterialValue(code);
  }
  // Level means exactly 0: a bishop against a knight gives 3 - 3 and is accepted, a rook and a
  // knight against a queen gives 8 - 9 and is declined.
  if (engine_ && balance != 0) {
    screen_.Choose(menu::kDrawDeclined);
    return;
  }
  drawn_ = true;
  ShowStatus();
  AnnounceResult();
}

ChessGameRecord ChessMatch::Record() const {
  ChessGameRecord record;
  record.start_fen = start_fen_;
  record.san = san_;
  record.uci = uci_;
  (user_side_ == kWhite ? record.white : record.black) = "Player";
  (user_side_ == kWhite ? record.black : record.white) = two_players_from_start_ ? "Player" : engine_name_;
  const MatchStatus status = Status();
  if (status.over) record.result = !status.winner ? "1/2-1/2" : *status.winner == kWhite ? "1-0" : "0-1";
  return record;
}

void ChessMatch::Hint() {
  if (!engine_ || Status().over || position_.side_to_move() != user_side_) return;
  const std::optional<std::string> move = EngineMove();
  if (!move) return;
  // Only the two squares are used, so a promotion is shown as a plain pawn move. position_ stays
  // as it is, and its board restores the squares.
  screen_.ShowAndTakeBack(MakeMovePath({*ParseSquare(move->substr(0, 2)), *ParseSquare(move->substr(2, 2))}),
                          position_.board());
}

void ChessMatch::SetLevel(int level) {
  // Levels outside 1 to 6 are pulled to the nearest end; level 3 takes index 2, 5,000 nodes, from
  // the next search on.
  nodes_ = kLevelNodes[static_cast<std::size_t>(std::clamp(level, 1, static_cast<int>(kLevelNodes.size())) - 1)];
}

}  // namespace sixtyfour::demo
