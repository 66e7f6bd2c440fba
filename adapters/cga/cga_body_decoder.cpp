#include "adapters/cga/cga_body_decoder.h"

#include <algorithm>
#include <array>

#include "pictures/body_decoder.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

constexpr std::uint32_t kTargetBytes = 0x4000;  // both banks of the interleaved layout

// Bit k of a plane byte (k = 7 the leftmost pixel) goes to bit 2k: the pixel's low bit.
constexpr std::array<std::uint16_t, 256> kSpread = [] {
  std::array<std::uint16_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned k = 0; k < 8; ++k) {
      if (byte & (1u << k)) table[byte] = static_cast<std::uint16_t>(table[byte] | 1u << (2 * k));
    }
  }
  return table;
}();

class CgaBodyTarget final : public pictures::BodyTarget {
 public:
  CgaBodyTarget(Cpu& cpu, std::uint16_t segment) : cpu_(cpu), target_(cpu, segment) {}

  // Each body byte: a literal run's byte read, then its two target bytes ORed with its pixels.
  void PutRun(const pictures::ByteRun1Run& run, std::uint32_t at, int plane) override {
    // BUGFIX: runs that cross row ends move every later plane row on, so a body can reach past the
    // two banks whatever its row count, and from there the display memory would wrap onto the top
    // rows. A byte that would land at or past 16 KB of the target is dropped; decoding goes on.
    const int kept = at < kTargetBytes ? static_cast<int>(std::min<std::uint32_t>(2u * run.length, kTargetBytes - at)) : 0;
    const auto first = static_cast<int>(at);
    if (run.kind != pictures::ByteRun1Run::Kind::kLiteral) {
      // Every body byte of a fill run gives the same two target bytes: eight target bytes a row.
      const std::uint64_t pixels = PixelsOf(run.value, plane);
      for (int k = 0; k < kept; k += 8) target_.UpdateRow(first + k, RowUpdate::Or(pixels * 0x0001000100010001u), std::min(8, kept - k));
      return;
    }
    SegmentAccess source(cpu_, run.literal.segment);
    for (int i = 0; i < run.length; ++i) {
      const std::uint64_t pixels = PixelsOf(source.Read8(run.literal.offset + i), plane);
      if (2 * i < kept) target_.UpdateRow(first + 2 * i, RowUpdate::Or(pixels << 48), std::min(2, kept - 2 * i));
    }
  }

 private:
  // A body byte's pixels in plane `plane` of two target bytes, the first in bits 8..15.
  static std::uint64_t PixelsOf(std::uint8_t byte, int plane) { return static_cast<std::uint16_t>(kSpread[byte] << plane); }

  Cpu& cpu_;
  SegmentAccess target_;
};

}  // namespace

void DecodeCgaBody(Cpu& cpu, Screen& screen, const PictureBody& body, const DisplayGeometry& target_rows) {
  CgaBodyTarget target(cpu, target_rows.segment);
  pictures::DecodeBody(pictures::ByteRun1Reader(cpu, body.file_buffer, body.position, body.end), target_rows, screen, target);
}

}  // namespace sixtyfour
