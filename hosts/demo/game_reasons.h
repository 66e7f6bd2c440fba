// Why the host refuses a move the user dropped, and why a game ended drawn: each told in the
// game by a message of its own.
#pragma once

namespace sixtyfour::demo {

enum class MoveRefusal {
  kCannotGoThere,   // the piece does not move that way (or not from there)
  kKingInCheck,     // the mover's king would be attacked after it (castling out of or through check too)
  kCaptureForced,   // draughts: a capture is there to be made, and this move is none
};

enum class DrawReason {
  kStalemate,      // the side to move has no move and is not in check
  kRepetition,     // the same position the third time
  kFiftyMoves,     // chess: fifty moves of each side without a capture or a pawn's move
  kFortyMoves,     // draughts: forty moves of each side without a capture or a man's move
  kBareMaterial,   // neither side has the material left to win
  kAgreed,         // the players agreed, or the computer took the offer
};

}  // namespace sixtyfour::demo
