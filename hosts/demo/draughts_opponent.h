// The demo host's own draughts player: a fixed-depth minimax search (with alpha-beta pruning,
// which picks the same move) over material and the advance of men.
#pragma once

#include <optional>

#include "hosts/demo/draughts.h"

namespace sixtyfour::demo {

inline constexpr int kDraughtsSearchDepth = 4;

// The move for the side to move, searching `depth` plies (at least 1). Of equally good moves the
// first in LegalMoves() order wins, so the same position always gives the same move. nullopt
// when the game is over.
std::optional<DraughtsMove> ChooseDraughtsMove(const Draughts& position, int depth = kDraughtsSearchDepth);

}  // namespace sixtyfour::demo
