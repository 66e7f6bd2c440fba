/*
 * Lays out the picture file records from which the loader takes each file's path and byte limit,
 * and works out, from the configured path alone and so even before the records are written, which
 * byte a piece-set change overwrites.
 */
#include "pictures/picture_records.h"

#include <stdexcept>
#include <string>

#include "platform/segment_access.h"

namespace sixtyfour::pictures {

namespace {

void WriteRecord(Cpu& cpu, std::uint16_t data_segment, PictureRecord record, std::uint16_t count,
                 std::string_view path) {
  // Twenty characters is the longest path, as the NUL needs the 21st byte; the check precedes the
  // first write, so a refused path leaves its record untouched.
  if (path.size() >= kPathBytes) {
    throw std::invalid_argument("the picture path \"" + std::string(path) + "\" does not fit its record");
  }
  SegmentAccess data(cpu, data_segment);
  const std::uint16_t at = RecordOffset(record);
  data.Write16(at + kRecordCount, count);
  for (std::size_t i = 0; i < path.size(); ++i) {
    data.Write8(at + kRecordPath + static_cast<int>(i), static_cast<std::uint8_t>(path[i]));
  }
  data.Write8(at + kRecordPath + static_cast<int>(path.size()), 0);
}

}  // namespace

void WriteRecords(Cpu& cpu, std::uint16_t data_segment, const PicturePaths& paths) {
  WriteRecord(cpu, data_segment, PictureRecord::kTitle, kPictureBytes, paths.title);
  WriteRecord(cpu, data_segment, PictureRecord::kFont, kFontBytes, paths.font);
  WriteRecord(cpu, data_segment, PictureRecord::kInterface, kPictureBytes, paths.interface);
  WriteRecord(cpu, data_segment, PictureRecord::kPieceSet, kPictureBytes, paths.piece_set);
  WriteRecord(cpu, data_segment, PictureRecord::kAdvert, kPictureBytes, kInitialAdvertPath);
}

std::uint16_t PieceSetDigit(const PicturePaths& paths) {
  // The last "1" counts: in SETS1\PIECE1.PIC its index is 11, so the result lies 11 bytes past the
  // start of the record's path.
  const std::size_t digit = paths.piece_set.rfind('1');
  if (digit == std::string_view::npos || paths.piece_set.size() >= kPathBytes) {
    throw std::invalid_argument("the piece-set path \"" + std::string(paths.piece_set) + "\" has no place for a digit");
  }
  return static_cast<std::uint16_t>(RecordPath(PictureRecord::kPieceSet) + digit);
}

}  // namespace sixtyfour::pictures
