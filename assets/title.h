// The title picture shown while the driver starts.
#pragma once

#include "assets/canvas.h"
#include "assets/console_font.h"

namespace sixtyfour::assets {

Canvas DrawTitle(const Font8x8& font);

}  // namespace sixtyfour::assets
