// The board drawing's numbers on the CGA: selectors as 4-colour pixel values, the off-screen copy
// linear (80 bytes a row, four pixels a byte, its rows in the linear scanline table).
#pragma once

#include <cstdint>

#include "video/board_ops.h"

namespace sixtyfour {

BoardOps CgaBoard(std::uint16_t data_segment);

}  // namespace sixtyfour
