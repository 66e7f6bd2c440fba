// The EGA body decoder: a ByteRun1 body of four planes a row, 40 bytes a plane row, decoded
// straight into the visible page, each plane's bytes through the map mask of its plane.
#pragma once

#include "pictures/byte_run1.h"
#include "platform/cpu.h"
#include "video/ega/ega_screen.h"

namespace sixtyfour {

// Decodes `body` to its end (or to the end of its 200th row) into the visible page from row 0;
// the bytes replace the page's bytes of the plane they belong to. No byte lands at or past offset
// 8000 of the page: such bytes are dropped.
void DecodeEgaBody(Cpu& cpu, EgaScreen& screen, pictures::ByteRun1Reader body);

}  // namespace sixtyfour
