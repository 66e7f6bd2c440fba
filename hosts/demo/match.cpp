/*
 * Works out from Status() and user_side_ whose turn it is, and handles the user's resignation.
 */
#include "hosts/demo/match.h"

namespace sixtyfour::demo {

bool ComputerMatch::MayLift(int square) const {
  const MatchStatus status = Status();
  return !status.over && status.to_move == user_side_ && BelongsTo(At(board(), square), user_side_);
}

bool ComputerMatch::ComputerToMove() const {
  const MatchStatus status = Status();
  return !status.over && status.to_move != user_side_;
}

void ComputerMatch::Resign() {
  if (Status().over) return;
  // Set first, since Status may read it when the icons and result are shown.
  resigned_ = true;
  ShowStatus();
  AnnounceResult();
}

}  // namespace sixtyfour::demo
