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
    const bool literal = run.kind == pictures::ByteRun1Run::Kind::kLiteral;
    // BUGFIX: runs that cross row ends move every later plane row on, so a body can reach past the
    // two banks whatever its row count, and from there the display memory would wrap onto the top
    // rows. A byte that would land at or past 16 KB of the target is dropped; decoding goes on.
    const int kept = at < kTargetBytes ? static_cast<int>(std::min<std::uint32_t>(2u * run.length, kTargetBytes - at)) : 0;
    SegmentAccess source(cpu_, run.literal.segment);
    const auto merge = [&](int k, std::uint8_t bits) {
      if (k < kept) target_.Update8(static_cast<int>(at) + k, 0xFF, bits);
    };
    for (int i = 0; i < run.length; ++i) {
      const std::uint8_t byte = literal ? source.Read8(run.literal.offset + i) : run.value;
      const auto pixels = static_cast<std::uint16_t>(kSpread[byte] << plane);
      merge(2 * i, static_cast<std::uint8_t>(pixels >> 8));
      merge(2 * i + 1, static_cast<std::uint8_t>(pixels));
    }
  }

 private:
  Cpu& cpu_;
  SegmentAccess target_;
};

}  // namespace

void DecodeCgaBody(Cpu& cpu, Screen& screen, const PictureBody& body, const DisplayGeometry& target_rows) {
  CgaBodyTarget target(cpu, target_rows.segment);
  pictures::DecodeBody(pictures::ByteRun1Reader(cpu, body.file_buffer, body.position, body.end), target_rows, screen, target);
}

}  // namespace sixtyfour
