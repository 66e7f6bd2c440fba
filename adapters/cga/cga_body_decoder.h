// The CGA's target of the body decoder: two planes a row spread into the 2-bit pixels of a target
// with the screen's interleaved layout and ORed in (plane 0 gives each pixel's low bit, plane 1 its
// high bit), so the target must hold colour 0 before.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/display_geometry.h"
#include "video/picture_ops.h"
#include "video/screen.h"

namespace sixtyfour {

// Decodes `body` into the target `target_rows` lays out (the screen, or a buffer in a segment of its
// own), from offset 0, ORing the pixels in. No byte lands at or past offset 4000h (16 KB): such
// bytes are dropped.
void DecodeCgaBody(Cpu& cpu, Screen& screen, const PictureBody& body, const DisplayGeometry& target_rows);

}  // namespace sixtyfour
