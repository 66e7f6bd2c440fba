// Moves the user types instead of dragging: chess in coordinates ("e2e4", "e7e8q") or SAN ("Nf3",
// "O-O", "exd5", "e8=Q+"), draughts in the published square numbers of English draughts ("11-15",
// "15x24", "15x24x31", or only the ends of a multiple jump, "15x31").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hosts/demo/chess_position.h"
#include "hosts/demo/draughts.h"
#include "hosts/demo/game_reasons.h"

namespace sixtyfour::demo {

// The legal move in UCI notation that `text` names among `legal_moves`, or why there is none: what
// the same move dragged would be refused for (kKingInCheck where the piece moves that way but its
// king would be attacked), kCannotGoThere for text that names no move. A promotion typed without
// its piece ("e7e8", "e8") comes back as the four-letter move, the piece still to be chosen.
std::variant<std::string, MoveRefusal> ReadTypedChessMove(const ChessPosition& position, std::string_view text,
                                                          const std::vector<std::string>& legal_moves);

// The numbers run 1..32 from the side that moves first (the negative side, on rows 6 to 8): 1 to 4
// along its back row from its right to its left, so that 4 is its near-left corner (square 81)
// and 29 the other side's (square 18).
std::optional<int> DraughtsSquareOfNumber(int number);

// The legal move of `position` that `text` names: every square it visits in order, or only its
// first and last. Nothing when it names none (the refusal is then WhyRefused of the position).
std::optional<DraughtsMove> ReadTypedDraughtsMove(const Draughts& position, std::string_view text);

}  // namespace sixtyfour::demo
