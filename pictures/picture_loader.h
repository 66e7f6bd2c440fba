// The picture loader: one file named by a picture file record, opened, read once (at most the
// record's count of bytes) and closed through DOS.
#pragma once

#include <cstdint>

#include "pictures/picture_records.h"
#include "platform/cpu.h"

namespace sixtyfour::pictures {

class PictureLoader {
 public:
  PictureLoader(Cpu& cpu, std::uint16_t data_segment) : cpu_(cpu), data_(data_segment) {}

  // Reads the record's file to `destination`. False when DOS cannot open the file, or cannot read
  // it once open (the file is closed then); bytes read keeps its old value on failure.
  bool Load(PictureRecord record, FarPtr destination);

  // The number of bytes the last successful load read.
  std::uint16_t BytesRead() const { return bytes_read_; }

 private:
  Cpu& cpu_;
  std::uint16_t data_;
  std::uint16_t bytes_read_ = 0;
};

}  // namespace sixtyfour::pictures
