// The picture file records in the driver data segment's picture area: each a word with the most
// bytes to read, then a NUL-terminated DOS path. The advert record's path area holds 21 bytes.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "memory_map/data_segment.h"
#include "video/picture_paths.h"

namespace sixtyfour::pictures {

enum class PictureRecord : std::uint8_t { kTitle, kFont, kInterface, kPieceSet, kAdvert };

inline constexpr std::uint16_t kRecordCount = 0;  // word
inline constexpr std::uint16_t kRecordPath = 2;
inline constexpr std::uint16_t kPathBytes = 21;  // 20 characters and the NUL
inline constexpr std::uint16_t kRecordSlot = 24;  // each record's room in the area
inline constexpr std::uint16_t kRecordCountTotal = 5;

inline constexpr std::uint16_t kPictureBytes = 32000;  // the most any picture record reads
inline constexpr std::uint16_t kFontBytes = 5120;      // the font record reads the font area's size
inline constexpr char kInitialAdvertPath[] = "ADVERTS\\12345678.123";

static_assert(sizeof(kInitialAdvertPath) == kPathBytes);
static_assert(kRecordPath + kPathBytes <= kRecordSlot);
static_assert(data::kPictureArea + kRecordCountTotal * kRecordSlot <= data::kBoardArea);

// The data segment offset of a record.
constexpr std::uint16_t RecordOffset(PictureRecord record) {
  return static_cast<std::uint16_t>(data::kPictureArea + static_cast<std::uint16_t>(record) * kRecordSlot);
}
constexpr std::uint16_t RecordPath(PictureRecord record) {
  return static_cast<std::uint16_t>(RecordOffset(record) + kRecordPath);
}

// Program start: writes the five records. Throws std::invalid_argument when a path of the program
// image does not fit its area.
void WriteRecords(Cpu& cpu, std::uint16_t data_segment, const PicturePaths& paths);

// The data segment offset of the piece-set path's digit (the last "1" of the path). Throws
// std::invalid_argument when the path has none or does not fit its area.
std::uint16_t PieceSetDigit(const PicturePaths& paths);

}  // namespace sixtyfour::pictures
