#include "pictures/body_decoder.h"

#include <algorithm>

namespace sixtyfour::pictures {

namespace {

constexpr std::uint16_t kPlaneRowBytes = 40;
constexpr std::uint16_t kRows = 200;

// The start of the row below the row that starts at `at`, the count kept as wide as it is: the
// geometry's step from that offset (past 16 bits, from the last 16-bit offset, which lies in the
// rows `at` lies in).
std::uint32_t RowBelow(const DisplayGeometry& geometry, std::uint32_t at) {
  const auto offset = static_cast<std::uint16_t>(std::min<std::uint32_t>(at, 0xFFFF));
  return at + static_cast<std::int16_t>(geometry.NextRow(offset) - offset);
}

}  // namespace

void DecodeBody(ByteRun1Reader body, const DisplayGeometry& geometry, Screen& screen, BodyTarget& target) {
  const int bits = geometry.packing.bits_per_pixel;
  const int planes = geometry.planes * bits;
  const auto bytes_per_body_byte = static_cast<std::uint32_t>(bits);
  const std::uint32_t plane_row = kPlaneRowBytes * bytes_per_body_byte;
  screen.SelectPlane(0);
  std::uint32_t at = 0;
  std::uint16_t bytes_in_row = 0;
  int plane = 0;
  std::uint16_t row = 0;
  while (!body.AtEnd()) {
    const ByteRun1Run run = body.Next();
    target.PutRun(run, at, plane);
    at += run.length * bytes_per_body_byte;
    bytes_in_row = static_cast<std::uint16_t>(bytes_in_row + run.length);
    if (bytes_in_row < kPlaneRowBytes) continue;
    // A run that ends beyond the row's 40 bytes has written its overshoot into the next row; the
    // next plane then begins that many bytes into the row.
    bytes_in_row = 0;
    at -= plane_row;
    if (++plane == planes) {
      plane = 0;
      at = RowBelow(geometry, at);
      // BUGFIX: a body of more than 200 rows stops after its 200th row of planes.
      if (++row == kRows) return;
    }
    screen.SelectPlane(plane / bits);
  }
}

}  // namespace sixtyfour::pictures
