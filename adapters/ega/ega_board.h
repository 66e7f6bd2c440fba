// The board drawing's numbers on the EGA: selectors as 16-colour indexes, the off-screen copy in
// four planes (plane k at k x 8000, 40 bytes a row, its rows in the scanline table).
#pragma once

#include <cstdint>

#include "video/board_ops.h"

namespace sixtyfour {

BoardOps EgaBoard(std::uint16_t data_segment, std::uint16_t offscreen_segment);

}  // namespace sixtyfour
