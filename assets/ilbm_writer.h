// IFF ILBM files of 320 × 200 pictures with ByteRun1 bodies.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "assets/indexed_picture.h"
#include "assets/palette.h"

namespace sixtyfour::assets {

// FORM ILBM with BMHD (compression 1, no mask), CMAP (one entry per index) and BODY, in that
// order: BODY is last and the file ends with its data. Each row of each plane (40 bytes, bit 7
// leftmost, plane 0 the lowest bit of the index) is packed by itself. Indexes must fit in
// `planes` bits (throws std::invalid_argument otherwise).
std::vector<std::uint8_t> WriteIlbm(const IndexedPicture& picture, int planes, std::span<const Rgb> colour_map);

}  // namespace sixtyfour::assets
