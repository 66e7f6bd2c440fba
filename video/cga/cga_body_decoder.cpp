#include "video/cga/cga_body_decoder.h"

#include <array>

#include "video/cga/cga_screen.h"

namespace sixtyfour {

namespace {

constexpr std::uint16_t kPlaneRowBytes = 40;
constexpr std::uint16_t kRows = 200;
constexpr std::uint32_t kTargetBytes = 0x4000;  // both banks of the interleaved layout
// From an odd row to the even row after it.
constexpr std::uint32_t kOddToNextEven = CgaScreen::kOddRows - CgaScreen::kBytesPerRow;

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

}  // namespace

void DecodeCgaBody(Cpu& cpu, pictures::ByteRun1Reader body, std::uint16_t target_segment) {
  using pictures::ByteRun1Run;
  // Where the next pair of bytes goes in the interleaved layout (not cut to 16 bits).
  std::uint32_t target = 0;
  std::uint16_t bytes_in_row = 0;
  std::uint8_t plane = 0;
  std::uint16_t row = 0;
  // BUGFIX: runs that cross row ends move every later plane row on, so a body can reach past the
  // two banks whatever its row count, and from there the display memory would wrap onto the top
  // rows. A byte that would land at or past 16 KB of the target is dropped; decoding goes on.
  auto merge = [&](std::uint32_t offset, std::uint8_t bits) {
    if (offset >= kTargetBytes) return;
    const FarPtr at = FarPtr{target_segment, 0} + offset;
    cpu.Write8(at, static_cast<std::uint8_t>(cpu.Read8(at) | bits));
  };
  while (!body.AtEnd()) {
    const ByteRun1Run run = body.Next();
    for (std::uint16_t i = 0; i < run.length; ++i) {
      const std::uint8_t byte = run.kind == ByteRun1Run::Kind::kLiteral ? cpu.Read8(run.literal + i) : run.value;
      const auto pixels = static_cast<std::uint16_t>(kSpread[byte] << plane);
      merge(target, static_cast<std::uint8_t>(pixels >> 8));
      merge(target + 1, static_cast<std::uint8_t>(pixels));
      target += 2;
    }
    bytes_in_row = static_cast<std::uint16_t>(bytes_in_row + run.length);
    if (bytes_in_row < kPlaneRowBytes) continue;
    // As on the EGA, a run's overshoot beyond the row is kept in the offset of the next plane.
    bytes_in_row = 0;
    target -= CgaScreen::kBytesPerRow;
    if (plane == 1) {
      target = target < CgaScreen::kOddRows ? target + CgaScreen::kOddRows : target - kOddToNextEven;
      // BUGFIX: a body of more than 200 rows stops after its 200th row of two planes.
      if (++row == kRows) return;
    }
    plane ^= 1;
  }
}

}  // namespace sixtyfour
