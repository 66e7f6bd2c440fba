// The menus subsystem's room in the driver data segment, named from the start of its area.
#pragma once

#include <cstdint>

#include "memory_map/data_segment.h"

namespace sixtyfour::menu_area {

// A string cut to what fits on the screen, with its NUL (the longest row holds 40 cells, and a
// CGA line-feed byte in it takes no cell).
inline constexpr std::uint16_t kTextScratch = 0x000;
inline constexpr std::uint16_t kTextScratchBytes = 64;
inline constexpr std::uint16_t kEnd = kTextScratch + kTextScratchBytes;

static_assert(data::kMenuArea + kEnd <= data::kLanguagePath);

}  // namespace sixtyfour::menu_area
