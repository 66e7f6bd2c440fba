#include "video/ega/ega_body_decoder.h"

namespace sixtyfour {

namespace {

constexpr std::uint8_t kPlanes = 4;
constexpr std::uint16_t kRows = 200;

}  // namespace

void DecodeEgaBody(Cpu& cpu, EgaScreen& screen, pictures::ByteRun1Reader body) {
  using pictures::ByteRun1Run;
  screen.PlaneSelect(0);
  std::uint16_t target = screen.VisiblePageOffset();
  std::uint16_t bytes_in_row = 0;
  std::uint8_t plane = 0;
  std::uint16_t row = 0;
  while (!body.AtEnd()) {
    const ByteRun1Run run = body.Next();
    const FarPtr at{EgaScreen::kVideoSegment, target};
    if (run.kind == ByteRun1Run::Kind::kLiteral) {
      cpu.MovsB(at, run.literal, run.length);
    } else {
      cpu.StosB(at, run.value, run.length);
    }
    target = static_cast<std::uint16_t>(target + run.length);
    bytes_in_row = static_cast<std::uint16_t>(bytes_in_row + run.length);
    if (bytes_in_row < EgaScreen::kBytesPerRow) continue;
    // A run that ends beyond the row's 40 bytes has written its overshoot into the next row; the
    // next plane then begins that many bytes into the row.
    bytes_in_row = 0;
    target = static_cast<std::uint16_t>(target - EgaScreen::kBytesPerRow);
    if (++plane == kPlanes) {
      plane = 0;
      target = static_cast<std::uint16_t>(target + EgaScreen::kBytesPerRow);
      // BUGFIX: a body of more than 200 rows would go on into the hidden page; it stops here.
      if (++row == kRows) return;
    }
    screen.PlaneSelect(plane);
  }
}

}  // namespace sixtyfour
