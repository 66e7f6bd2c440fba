// The CGA body decoder: a ByteRun1 body of two planes a row, 40 bytes a plane row, spread into
// the 2-bit pixels of a target with the screen's interleaved layout and ORed in (plane 0 gives
// each pixel's low bit, plane 1 its high bit), so the target must hold colour 0 before.
#pragma once

#include <cstdint>

#include "pictures/byte_run1.h"
#include "platform/cpu.h"

namespace sixtyfour {

// Decodes `body` to its end (or to the end of its 200th row) into `target_segment` from offset
// 0, ORing the pixels in. No byte lands at or past offset 4000h (16 KB): such bytes are dropped.
void DecodeCgaBody(Cpu& cpu, pictures::ByteRun1Reader body, std::uint16_t target_segment);

}  // namespace sixtyfour
