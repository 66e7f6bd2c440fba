#include "pictures/body_decoder.h"

namespace sixtyfour::pictures {

namespace {

constexpr std::uint16_t kPlaneRowBytes = 40;
constexpr std::uint16_t kRows = 200;

}  // namespace

void DecodeBody(ByteRun1Reader body, BodyTarget& target) {
  const int planes = target.Planes();
  const std::uint32_t plane_row = kPlaneRowBytes * target.BytesPerBodyByte();
  target.SelectPlane(0);
  std::uint32_t at = 0;
  std::uint16_t bytes_in_row = 0;
  int plane = 0;
  std::uint16_t row = 0;
  while (!body.AtEnd()) {
    const ByteRun1Run run = body.Next();
    target.PutRun(run, at, plane);
    at += run.length * target.BytesPerBodyByte();
    bytes_in_row = static_cast<std::uint16_t>(bytes_in_row + run.length);
    if (bytes_in_row < kPlaneRowBytes) continue;
    // A run that ends beyond the row's 40 bytes has written its overshoot into the next row; the
    // next plane then begins that many bytes into the row.
    bytes_in_row = 0;
    at -= plane_row;
    if (++plane == planes) {
      plane = 0;
      at = target.NextRow(at);
      // BUGFIX: a body of more than 200 rows stops after its 200th row of planes.
      if (++row == kRows) return;
    }
    target.SelectPlane(plane);
  }
}

}  // namespace sixtyfour::pictures
