#include "video/ega/ega_body_decoder.h"

#include <algorithm>

namespace sixtyfour {

namespace {

constexpr std::uint8_t kPlanes = 4;
constexpr std::uint16_t kRows = 200;
constexpr std::uint32_t kPageBytes = 8000;  // 200 rows of 40 bytes

}  // namespace

void DecodeEgaBody(Cpu& cpu, EgaScreen& screen, pictures::ByteRun1Reader body) {
  using pictures::ByteRun1Run;
  screen.PlaneSelect(0);
  const std::uint16_t page = screen.VisiblePageOffset();
  // Where the next byte goes, counted from the start of the page (not cut to 16 bits).
  std::uint32_t target = 0;
  std::uint16_t bytes_in_row = 0;
  std::uint8_t plane = 0;
  std::uint16_t row = 0;
  while (!body.AtEnd()) {
    const ByteRun1Run run = body.Next();
    // BUGFIX: runs that cross row ends move every later plane row on, so a body can reach past
    // the page whatever its row count. Only the bytes that land before offset 8000 of the page are
    // written; the rest of the run is dropped and decoding goes on.
    const std::uint32_t room = target < kPageBytes ? kPageBytes - target : 0;
    const auto kept = static_cast<std::uint16_t>(std::min<std::uint32_t>(run.length, room));
    const FarPtr at = FarPtr{EgaScreen::kVideoSegment, 0} + (page + target);
    if (kept > 0 && run.kind == ByteRun1Run::Kind::kLiteral) {
      cpu.MovsB(at, run.literal, kept);
    } else if (kept > 0) {
      cpu.StosB(at, run.value, kept);
    }
    target += run.length;
    bytes_in_row = static_cast<std::uint16_t>(bytes_in_row + run.length);
    if (bytes_in_row < EgaScreen::kBytesPerRow) continue;
    // A run that ends beyond the row's 40 bytes has written its overshoot into the next row; the
    // next plane then begins that many bytes into the row.
    bytes_in_row = 0;
    target -= EgaScreen::kBytesPerRow;
    if (++plane == kPlanes) {
      plane = 0;
      target += EgaScreen::kBytesPerRow;
      // BUGFIX: a body of more than 200 rows stops after its 200th row of four planes.
      if (++row == kRows) return;
    }
    screen.PlaneSelect(plane);
  }
}

}  // namespace sixtyfour
