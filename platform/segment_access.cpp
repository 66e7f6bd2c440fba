/*
 * Carries out a segment's operations access by access through the CPU, for when the inline
 * versions find bytes that are not plain or something due too soon. Those versions have passed no
 * time when they fall back here. The last method refreshes the cached plain bytes they try first.
 */
#include "platform/segment_access.h"

namespace sixtyfour {

std::uint8_t SegmentAccess::Read8ThroughCpu(int offset) { return cpu_.Read8(At(offset)); }

std::uint16_t SegmentAccess::Read16ThroughCpu(int offset) { return cpu_.Read16(At(offset)); }

void SegmentAccess::Write8ThroughCpu(int offset, std::uint8_t value) { cpu_.Write8(At(offset), value); }

void SegmentAccess::Write16ThroughCpu(int offset, std::uint16_t value) { cpu_.Write16(At(offset), value); }

void SegmentAccess::Update8ThroughCpu(int offset, std::uint8_t keep, std::uint8_t set) { cpu_.Update8(At(offset), keep, set); }

void SegmentAccess::FillThroughCpu(int offset, std::uint8_t value, std::uint16_t count) { cpu_.StosB(At(offset), value, count); }

void SegmentAccess::FillWordsThroughCpu(int offset, std::uint16_t value, std::uint16_t words) {
  cpu_.StosW(At(offset), value, words);
}

// Overlapping ends come here too, as CopyPlain refuses them: there the order of the moves shows in
// the result.
void SegmentAccess::CopyThroughCpu(int offset, const SegmentAccess& from, int from_offset, std::uint16_t count) {
  cpu_.MovsB(At(offset), from.At(from_offset), count);
}

void SegmentAccess::CopyWordsThroughCpu(int offset, const SegmentAccess& from, int from_offset, std::uint16_t words) {
  cpu_.MovsW(At(offset), from.At(from_offset), words);
}

std::uint64_t SegmentAccess::ReadRowThroughCpu(int offset, int bytes) {
  std::uint64_t row = 0;
  // ReadRow has cut `bytes` to 1..8; a ninth would make the shift negative.
  for (int k = 0; k < bytes; ++k) row |= std::uint64_t{cpu_.Read8(At(offset + k))} << (56 - 8 * k);
  return row;
}

void SegmentAccess::UpdateRowThroughCpu(int offset, const RowUpdate& update, int bytes) {
  const std::uint64_t touched = update.Touched();
  for (int k = 0; k < bytes; ++k) {
    // An untouched byte gets no access at all, matching UpdateRow's cost, which counts touched
    // bytes only.
    if (ByteOf(touched, k) == 0) continue;
    const FarPtr byte = At(offset + k);
    cpu_.Write8(byte, update.Apply(k, cpu_.Read8(byte)));
  }
}

void SegmentAccess::StoreUnderThroughCpu(int offset, std::uint64_t which, std::uint8_t value) {
  // Bit 63 is byte 0: with only bits 63 and 61 set, `offset` and `offset + 2` are written.
  ForEachByte(which, [&](int n) { cpu_.Write8(At(offset + n), value); });
}

void SegmentAccess::FillColumnThroughCpu(int offset, std::uint8_t value, int rows, int stride) {
  // A negative stride always ends up here.
  for (int row = 0; row < rows; ++row) cpu_.Write8(At(offset + row * stride), value);
}

void SegmentAccess::LookUpPlainBytes() {
  // Bytes and generation are stored together, since Bytes() trusts the cached bytes while the
  // generations match.
  bytes_ = memory_.PlainBytesOf(segment_);
  generation_ = memory_.PlainGeneration();
}

}  // namespace sixtyfour
