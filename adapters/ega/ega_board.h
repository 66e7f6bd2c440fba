// The board drawing's numbers on the EGA: selectors as 16-colour indexes, and the off-screen
// copy's rows in the scanline table.
#pragma once

#include <cstdint>

#include "video/board_ops.h"

namespace sixtyfour {

BoardOps EgaBoard(std::uint16_t data_segment);

}  // namespace sixtyfour
