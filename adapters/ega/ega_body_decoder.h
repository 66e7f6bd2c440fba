// The EGA's target of the body decoder: the visible page from row 0, each plane's bytes through
// the map mask of its plane, replacing the page's bytes.
#pragma once

#include "adapters/ega/ega_screen.h"
#include "platform/cpu.h"
#include "video/picture_ops.h"

namespace sixtyfour {

// Decodes `body` into the visible page. No byte lands at or past offset 8000 of the page: such
// bytes are dropped.
void DecodeEgaBody(Cpu& cpu, EgaScreen& screen, const PictureBody& body);

}  // namespace sixtyfour
