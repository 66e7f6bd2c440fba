// The tick's first step: the mouse buttons turned into the key-state bytes and the button word.
#pragma once

#include <cstdint>

#include "input/pointer_record.h"

namespace sixtyfour {

// `held` is the button status of INT 33h function 3 (bit 0 left, bit 1 right). The left button is
// taken first, then the right one, so that when both are held the right button's codes stand.
void ApplyButtons(PointerRecord& record, std::uint16_t held);

}  // namespace sixtyfour
