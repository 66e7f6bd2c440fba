// The board's tables in its area of the driver data segment: the view settings record, the board
// array, the square reference table, the geometry of the last board build and the label strings.
// Offsets are counted from the area's start.
#pragma once

#include <cstdint>

#include "memory_map/data_segment.h"

namespace sixtyfour::board_area {

inline constexpr std::uint16_t kViewSettings = 0x000;      // 9 bytes, laid out as services 21 and 22 exchange them
inline constexpr std::uint16_t kBoardArray = 0x010;        // 100 signed bytes, square index order
inline constexpr std::uint16_t kSquareReferences = 0x080;  // 100 words: data offset of a grid point, 0 when empty
inline constexpr std::uint16_t kCorners = 0x150;           // 4 points
inline constexpr std::uint16_t kEdgeLists = 0x160;         // top, right, bottom, left: 10 point slots each
inline constexpr std::uint16_t kColumnLines = 0x200;       // 9 lines of 10 point slots
inline constexpr std::uint16_t kRowLines = 0x370;          // 9 lines of 10 point slots
inline constexpr std::uint16_t kPointCounts = 0x4E0;       // points kept: 4 edge lists, 9 column lines, 9 row lines
inline constexpr std::uint16_t kPieceAnchorOffsetX = 0x4F8;
inline constexpr std::uint16_t kPieceAnchorOffsetY = 0x4FA;
inline constexpr std::uint16_t kLabelStrings = 0x500;      // the label texts, one 4-byte slot each
inline constexpr std::uint16_t kEnd = 0x568;

inline constexpr std::uint16_t kPointBytes = 4;  // x word, then y word
inline constexpr std::uint16_t kPointSlots = 10;
inline constexpr std::uint16_t kLineBytes = kPointSlots * kPointBytes;
inline constexpr std::uint16_t kLabelSlotBytes = 4;

static_assert(kBoardArray + 100 <= kSquareReferences);
static_assert(kSquareReferences + 200 <= kCorners);
static_assert(kEdgeLists + 4 * kLineBytes <= kColumnLines);
static_assert(kColumnLines + 9 * kLineBytes <= kRowLines);
static_assert(kRowLines + 9 * kLineBytes <= kPointCounts);
static_assert(kPointCounts + 4 + 9 + 9 <= kPieceAnchorOffsetX);
static_assert(data::kBoardArea + kEnd <= data::kInputArea);

// The absolute offset in the driver data segment.
constexpr std::uint16_t At(std::uint16_t offset) { return static_cast<std::uint16_t>(data::kBoardArea + offset); }

}  // namespace sixtyfour::board_area
