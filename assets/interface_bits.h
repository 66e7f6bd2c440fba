// The interface picture: the ten icons and the banner.
#pragma once

#include "assets/canvas.h"
#include "assets/console_font.h"

namespace sixtyfour::assets {

// Icons 32 × 22 at (32i, 0): 0 white to move, 1 black to move, 2 thinking, 3 check,
// 4 game won, 5 disk; 6..8 together a chess clock; 9 a hint. The banner, the name in small
// letters, is 128 × 11 at (0, 24).
Canvas DrawInterfaceBits(const Font8x8& font);

}  // namespace sixtyfour::assets
