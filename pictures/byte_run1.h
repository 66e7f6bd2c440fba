// Reads a ByteRun1-compressed body from the file buffer, one run at a time, up to the end of the
// data read. The adapters' body decoders put each run where their layout wants it.
#pragma once

#include <cstdint>

#include "platform/cpu.h"

namespace sixtyfour::pictures {

struct ByteRun1Run {
  enum class Kind { kLiteral, kRepeat };
  Kind kind = Kind::kLiteral;
  FarPtr literal;             // kLiteral: where the bytes to copy lie
  std::uint8_t value = 0;     // kRepeat: the byte repeated
  std::uint16_t length = 0;   // output bytes, 0..128 (0 for the no-operation control byte 80h)
};

class ByteRun1Reader {
 public:
  // The body's data runs from `position` to `end` (exclusive) in `file_buffer`.
  ByteRun1Reader(Cpu& cpu, FarPtr file_buffer, std::uint16_t position, std::uint16_t end)
      : cpu_(&cpu), buffer_(file_buffer), position_(position), end_(end) {}

  bool AtEnd() const { return position_ >= end_; }
  // The next run; call only while not AtEnd.
  ByteRun1Run Next();

 private:
  Cpu* cpu_;
  FarPtr buffer_;
  std::uint32_t position_;
  std::uint32_t end_;
};

}  // namespace sixtyfour::pictures
