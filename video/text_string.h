// The strings text is drawn from: NUL-terminated bytes in the driver data segment, measured here
// for the text drawing and for the menu text, which is cut to the cells of its row.
#pragma once

#include <cstdint>

#include "platform/segment_access.h"

namespace sixtyfour {

// The most characters one string draws.
inline constexpr std::uint16_t kMaxTextLength = 255;

// The number of characters before the NUL at offset `string` of the driver data segment.
// The walk is bounded: a string in the language block ends at the block's end at the latest, any
// other string after kMaxTextLength characters.
std::uint16_t TextLength(SegmentAccess& driver_data, std::uint16_t string);

// How many of a string's `length` characters are drawn.
constexpr std::uint16_t DrawnLength(std::uint16_t length) { return length < kMaxTextLength ? length : kMaxTextLength; }

}  // namespace sixtyfour
