// Cutting a string to the characters that fit where it is drawn.
#pragma once

#include <cstdint>

#include "platform/cpu.h"

namespace sixtyfour {

// The string to draw for the first `count` characters of the string at `string`, which has
// `length` characters before its NUL (offsets of `data_segment`): the string itself when `count`
// reaches its NUL, else a copy of those characters with a NUL, made at `scratch` (room for at
// least count + 1 bytes).
std::uint16_t CutText(Cpu& cpu, std::uint16_t data_segment, std::uint16_t string, std::uint16_t length,
                      std::uint16_t count, std::uint16_t scratch);

}  // namespace sixtyfour
