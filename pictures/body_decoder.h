// The row loop of the body decoders, once for both adapters: a ByteRun1 body holds, for each of
// up to 200 rows, one 40-byte row of every plane in turn; each run goes where the adapter's target
// puts it, and a run that crosses a row end carries its overshoot into the next plane's row.
#pragma once

#include <cstdint>

#include "pictures/byte_run1.h"

namespace sixtyfour::pictures {

// Where the adapter puts a body's runs: the target is counted in bytes from the start of row 0
// (not cut to 16 bits), and a plane row of the body fills `plane_row_bytes` of it.
class BodyTarget {
 public:
  virtual ~BodyTarget() = default;

  virtual int Planes() const = 0;
  // The target bytes a body byte fills (EGA 1; CGA 2: eight 2-bit pixels).
  virtual std::uint32_t BytesPerBodyByte() const = 0;
  // Before the bytes of plane `plane` (nothing to select where the planes share a byte).
  virtual void SelectPlane(int plane) = 0;
  // The run's bytes, as bytes of plane `plane`, from `at` on.
  virtual void PutRun(const ByteRun1Run& run, std::uint32_t at, int plane) = 0;
  // The start of the row below the row that starts at `at`.
  virtual std::uint32_t NextRow(std::uint32_t at) const = 0;
};

// Decodes `body` to its end, or to the end of its 200th row, into `target` from row 0.
void DecodeBody(ByteRun1Reader body, BodyTarget& target);

}  // namespace sixtyfour::pictures
