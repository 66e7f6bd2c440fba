#include "video/cga/cga_body_decoder.h"

#include <array>

#include "video/cga/cga_screen.h"

namespace sixtyfour {

namespace {

constexpr std::uint16_t kPlaneRowBytes = 40;
constexpr std::uint16_t kRows = 200;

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
  std::uint16_t target = 0;
  std::uint16_t bytes_in_row = 0;
  std::uint8_t plane = 0;
  std::uint16_t row = 0;
  while (!body.AtEnd()) {
    const ByteRun1Run run = body.Next();
    for (std::uint16_t i = 0; i < run.length; ++i) {
      const std::uint8_t byte = run.kind == ByteRun1Run::Kind::kLiteral ? cpu.Read8(run.literal + i) : run.value;
      const auto pixels = static_cast<std::uint16_t>(kSpread[byte] << plane);
      const FarPtr left{target_segment, target};
      const FarPtr right = left + 1;
      cpu.Write8(left, static_cast<std::uint8_t>(cpu.Read8(left) | pixels >> 8));
      cpu.Write8(right, static_cast<std::uint8_t>(cpu.Read8(right) | pixels));
      target = static_cast<std::uint16_t>(target + 2);
    }
    bytes_in_row = static_cast<std::uint16_t>(bytes_in_row + run.length);
    if (bytes_in_row < kPlaneRowBytes) continue;
    // As on the EGA, a run's overshoot beyond the row is kept in the offset of the next plane.
    bytes_in_row = 0;
    target = static_cast<std::uint16_t>(target - CgaScreen::kBytesPerRow);
    if (plane == 1) {
      target = CgaScreen::NextRow(target);
      // BUGFIX: a body of more than 200 rows would run on past the target's 200 rows; it stops here.
      if (++row == kRows) return;
    }
    plane ^= 1;
  }
}

}  // namespace sixtyfour
