// The nine piece-set pictures: chess sets in several styles and draughts sets.
#pragma once

#include "assets/canvas.h"

namespace sixtyfour::assets {

inline constexpr int kPieceSetCount = 9;

// Piece set `number` (1..9) laid out as the piece-set picture: upright images, flat images
// and the carry overlay image in their rectangles, Clear everywhere else.
Canvas DrawPieceSet(int number);

// Whether set `number` is a draughts set (men as pawns, crowned kings as kings).
bool IsDraughtsSet(int number);

}  // namespace sixtyfour::assets
