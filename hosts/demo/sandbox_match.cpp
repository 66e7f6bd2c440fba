#include "hosts/demo/sandbox_match.h"

namespace sixtyfour::demo {

SandboxMatch::SandboxMatch(BoardScreen& screen) : board_(ChessPosition().board()) {
  screen.SetStatus({});
  screen.Show(board_);
}

bool SandboxMatch::MayLift(int square) const {
  const std::int8_t code = At(board_, square);
  return IsPlayable(square) && code != 0;
}

void SandboxMatch::UserDropped(int from, int to) {
  // The driver has done the whole move: the piece stands on `to`, whatever stood there is gone.
  board_[static_cast<std::size_t>(to)] = board_[static_cast<std::size_t>(from)];
  board_[static_cast<std::size_t>(from)] = 0;
}

}  // namespace sixtyfour::demo
