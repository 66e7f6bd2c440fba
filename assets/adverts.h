// The advert pictures: posters the host shows between games.
#pragma once

#include "assets/canvas.h"
#include "assets/console_font.h"

namespace sixtyfour::assets {

inline constexpr int kAdvertCount = 3;

// Advert `number` (1..3): 1 the game itself, 2 a game coming soon, 3 the players' club.
Canvas DrawAdvert(int number, const Font8x8& font);

}  // namespace sixtyfour::assets
