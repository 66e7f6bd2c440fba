/*
 * Picks the message menu for a refused move or a drawn game, and decides turns and resignation in
 * a game against the computer. The turn checks ask Status() afresh each time.
 */
#include "hosts/demo/match.h"

#include "hosts/demo/language_menus.h"

namespace sixtyfour::demo {

int RefusalMenu(MoveRefusal refusal) {
  switch (refusal) {
    case MoveRefusal::kKingInCheck: return menu::kKingInCheck;
    case MoveRefusal::kCaptureForced: return menu::kCaptureForced;
    case MoveRefusal::kCannotGoThere: break;
  }
  return menu::kNotAllowed;
}

int DrawnMenu(DrawReason reason) {
  switch (reason) {
    case DrawReason::kStalemate: return menu::kStalemate;
    case DrawReason::kRepetition: return menu::kRepetition;
    case DrawReason::kFiftyMoves: return menu::kFiftyMoves;
    case DrawReason::kFortyMoves: return menu::kFortyMoves;
    case DrawReason::kBareMaterial: return menu::kBareMaterial;
    // The player has just offered or accepted it: the plain message.
    case DrawReason::kAgreed: break;
  }
  return menu::kDrawn;
}

// user_side_ is read at each call, so after ChangeSides on the user's turn this refuses at once
// and ComputerToMove becomes true.
bool ComputerMatch::MayLift(int square) const {
  const MatchStatus status = Status();
  return !status.over && status.to_move == user_side_ && BelongsTo(At(board(), square), user_side_);
}

bool ComputerMatch::ComputerToMove() const {
  const MatchStatus status = Status();
  return !status.over && status.to_move != user_side_;
}

void ComputerMatch::Resign() {
  // A finished game keeps its result; otherwise the flag is set before the two hooks run.
  if (Status().over) return;
  resigned_ = true;
  ShowStatus();
  AnnounceResult();
}

}  // namespace sixtyfour::demo
