// The row loop of the body decoders, once for both adapters: a ByteRun1 body holds, for each of
// up to 200 rows, one 40-byte row of every plane in turn; each run goes where the adapter's target
// puts it, and a run that crosses a row end carries its overshoot into the next plane's row.
#pragma once

#include <cstdint>

#include "pictures/byte_run1.h"
#include "video/display_geometry.h"
#include "video/screen.h"

namespace sixtyfour::pictures {

// Where the adapter puts a body's runs: the target is counted in bytes from the start of row 0
// (not cut to 16 bits).
class BodyTarget {
 public:
  virtual ~BodyTarget() = default;

  // The run's bytes, as bytes of plane `plane` of the body, from `at` on.
  virtual void PutRun(const ByteRun1Run& run, std::uint32_t at, int plane) = 0;
};

// Decodes `body` to its end, or to the end of its 200th row, into `target` from row 0, its rows
// laid out as `geometry` lays them: the body has a plane for each bit of a pixel in each of the
// geometry's planes (EGA 4 planes of one bit, CGA one plane of two), and a body byte fills as many
// target bytes as a pixel has bits. The bytes of a plane follow `screen`'s select of the plane
// that holds them.
void DecodeBody(ByteRun1Reader body, const DisplayGeometry& geometry, Screen& screen, BodyTarget& target);

}  // namespace sixtyfour::pictures
