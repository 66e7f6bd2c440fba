// The strings text is drawn from: NUL-terminated bytes in the driver data segment.
#pragma once

#include <cstdint>

#include "platform/cpu.h"

namespace sixtyfour {

// The most characters one string draws.
inline constexpr std::uint16_t kMaxTextLength = 255;

// The number of characters before the NUL at `string`, at most kMaxTextLength.
std::uint16_t TextLength(Cpu& cpu, FarPtr string);

}  // namespace sixtyfour
