// The tour's pictures as text, one line each with its virtual time and a hash of its colour
// indexes and RGBI values: two builds that show the same bytes print the same text.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/demo/tour_session.h"
#include "platform/frame.h"

namespace sixtyfour::demo {

// 64-bit FNV-1a over the colour indexes, then the RGBI values.
std::uint64_t FrameHash(const Frame& frame);

// "frame MS HASH" for every recorded picture and "stage MS HASH NAME" for every stage, in order,
// then "end MS"; hashes in 16 hex digits.
std::string TourHashes(const TourSessionOptions& options);

}  // namespace sixtyfour::demo
