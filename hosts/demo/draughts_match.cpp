// Draughts against the host's opponent: the user's drops, the opponent's replies, draws and results.
#include "hosts/demo/draughts_match.h"


#include "hosts/demo/draughts_opponent.h"
#include "hosts/demo/language_menus.h"
#include "hosts/demo/typed_moves.h"

namespace sixtyfour::demo {

// The first move speaks for the whole list, since LegalMoves never mixes captures with simple
// steps. An empty list gives kCannotGoThere.
MoveRefusal WhyRefused(const Draughts& position) {
  const std::vector<DraughtsMove> moves = position.LegalMoves();
  // Only captures are legal when there is one.
  const bool capture_forced = !moves.empty() && !moves.front().jumped.empty();
  return capture_forced ? MoveRefusal::kCaptureForced : MoveRefusal::kCannotGoThere;
}

DraughtsMatch::DraughtsMatch(BoardScreen& screen, const Draughts& start) : screen_(screen), position_(start) {
  screen_.SetStatus({});
  screen_.Show(position_.board());
  ShowStatus();
}

// The order of the tests decides which result stands. Resignation comes first, and a side without
// a move has lost even if the position would also be drawn by repetition or the move count.
MatchStatus DraughtsMatch::Status() const {
  MatchStatus status;
  status.to_move = position_.side_to_move();
  if (resigned_) {
    status.over = true;
    status.winner = Opponent(user_side_);
  } else if (position_.GameOver()) {
    status.over = true;
    status.winner = Opponent(position_.side_to_move());
  } else if (drawn_) {
    status.over = true;
    status.drawn = DrawReason::kAgreed;
  } else if ((status.drawn = DraughtsDrawnByRule(history_, position_))) {
    status.over = true;
  }
  return status;
}

void DraughtsMatch::UserDropped(int from, int to) {
  for (const DraughtsMove& move : position_.LegalMoves()) {
    // Only the two ends are compared, so when two captures share them by different routes, the
    // first in LegalMoves order is played.
    if (move.path.front() != from || move.path.back() != to) continue;
    history_.push_back(position_);
    const DraughtsMoveDisplay display = position_.Apply(move);
    // The driver moved the piece but took nothing off: the host empties the jumped squares.
    for (int square : move.jumped) screen_.Set(square, 0);
    if (display.crowned_code) screen_.Set(to, static_cast<std::int8_t>(*display.crowned_code));
    if (!move.jumped.empty() || display.crowned_code) screen_.RedrawPieces();
    ShowStatus();
    AnnounceResult();
    return;
  }
  // The position was not touched, so its board shows where the piece belongs; the drop is undone
  // before the menu explains the refusal.
  screen_.UndoDrop(from, to, position_.board());
  screen_.Choose(RefusalMenu(WhyRefused(position_)));
}

// Plays for whichever side is to move without checking that it is the computer's, so the caller
// must call it on the right turn.
void DraughtsMatch::ComputerMoves() {
  if (Status().over) return;
  const std::optional<DraughtsMove> move = screen_.WhileThinking([&] { return ChooseDraughtsMove(position_); });
  if (move) PlaySliding(*move);
}

void DraughtsMatch::UserTyped(std::string_view text) {
  if (Status().over) return;
  if (const std::optional<DraughtsMove> move = ReadTypedDraughtsMove(position_, text)) return PlaySliding(*move);
  // Nothing was dragged, so unlike a refused drop there is nothing to put back.
  screen_.Choose(RefusalMenu(WhyRefused(position_)));
}

void DraughtsMatch::PlaySliding(const DraughtsMove& move) {
  // Saved before Apply, so that entry n of the history is the position before move n, which the
  // repetition count and TakeBack depend on.
  history_.push_back(position_);
  const DraughtsMoveDisplay display = position_.Apply(move);
  // One path for the whole move: the driver takes the jumped pieces off leg by leg.
  screen_.MovePiece(display.path);
  if (display.crowned_code) {
    screen_.Set(move.path.back(), static_cast<std::int8_t>(*display.crowned_code));
    screen_.RedrawPieces();
  }
  ShowStatus();
  AnnounceResult();
}

void DraughtsMatch::ShowStatus() {
  const MatchStatus status = Status();
  screen_.SetStatus(StatusIcons{.to_move = status.to_move, .won = status.winner.has_value()});
}

void DraughtsMatch::AnnounceResult() {
  const MatchStatus status = Status();
  if (!status.over) return;
  // The draw is tested first because a drawn game has no winner to read.
  screen_.Choose(status.drawn                        ? DrawnMenu(*status.drawn)
                 : *status.winner == Side::kNegative ? menu::kWhiteWon
                                                     : menu::kBlackWon);
}

void DraughtsMatch::OfferDraw() {
  if (Status().over) return;
  // The test is on material alone: the starting position, twelve men each, is level, so a draw
  // offered there is accepted.
  if (!position_.MaterialLevel()) {
    screen_.Choose(menu::kDrawDeclined);
    return;
  }
  drawn_ = true;
  ShowStatus();
  AnnounceResult();
}

// Runs the same search the computer uses for its own moves, but for the user's side. The move is
// only shown: neither the position nor the history changes.
void DraughtsMatch::Hint() {
  if (Status().over || position_.side_to_move() != user_side_) return;
  const std::optional<DraughtsMove> move = screen_.WhileThinking([&] { return ChooseDraughtsMove(position_); });
  if (move) screen_.ShowAndTakeBack(MakeMovePath(move->path), position_.board());
}

void DraughtsMatch::TakeBack() {
  const std::optional<std::size_t> keep = LastUserTurn(history_, user_side_);
  if (!keep) return;
  // The entry is copied out before the resize destroys it. With six entries and `keep` at 4, entry
  // 4 becomes the current position and 0 to 3 remain. The quiet-move count comes back with it.
  position_ = history_[*keep];
  history_.resize(*keep);
  // Taking back also reopens a game ended by resignation or agreement.
  resigned_ = drawn_ = false;
  screen_.Show(position_.board());
  ShowStatus();
}

}  // namespace sixtyfour::demo
