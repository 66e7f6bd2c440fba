// The input subsystem's tables in the driver data segment, named from the start of its area.
#pragma once

#include <cstdint>

#include "input/pointer_ops.h"
#include "memory_map/data_segment.h"

namespace sixtyfour::input_area {

// The adapter's form of the pointer image (PointerOps::LoadImage).
inline constexpr std::uint16_t kPointerImage = 0x000;
inline constexpr std::uint16_t kEnd = kPointerImage + kPointerImageBytes;

static_assert(data::kInputArea + kEnd <= data::kPiecesArea);

}  // namespace sixtyfour::input_area
