// The pieces subsystem's tables in its area of the driver data segment: the move path buffer and
// the room the adapter back-end keeps the carried save slots and the occlusion mask in. Offsets
// are counted from the area's start.
#pragma once

#include <cstdint>

#include "memory_map/data_segment.h"
#include "video/carried_room.h"

namespace sixtyfour::pieces_area {

inline constexpr std::uint16_t kMovePath = 0x000;  // 16 bytes: up to 15 squares and the NUL
inline constexpr std::uint16_t kMovePathBytes = 16;
inline constexpr std::uint16_t kCarriedRoom = 0x010;
inline constexpr std::uint16_t kEnd = kCarriedRoom + kCarriedRoomBytes;

static_assert(kMovePath + kMovePathBytes <= kCarriedRoom);
static_assert(data::kPiecesArea + kEnd <= data::kFontArea);

// The absolute offset in the driver data segment.
constexpr std::uint16_t At(std::uint16_t offset) { return static_cast<std::uint16_t>(data::kPiecesArea + offset); }

}  // namespace sixtyfour::pieces_area
