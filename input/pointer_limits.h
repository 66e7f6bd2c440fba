// The ranges the tick keeps the pointer position in: the whole image on the screen normally, the
// carried piece's reference point inside the board's band while a piece is dragged.
#pragma once

#include <cstdint>

#include "input/pointer_record.h"

namespace sixtyfour {

// View kind 2 is the flat view (byte 4 of the view settings); every other kind clamps as the
// perspective view does.
inline constexpr std::uint8_t kFlatViewKind = 2;

// Clamps record.x and record.y (signed) to the ranges of the dragging flag and `view_kind`.
void ClampPosition(PointerRecord& record, std::uint8_t view_kind);

}  // namespace sixtyfour
