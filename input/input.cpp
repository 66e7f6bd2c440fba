/*
 * Wires the input subsystem together, passes show requests to the pointer and copies fields of its
 * record to the far address a caller gives.
 */
#include "input/input.h"

#include "platform/segment_access.h"

namespace sixtyfour {

// Members are built in declaration order, so the tick handler exists before the hooks take its
// entry.
Input::Input(Cpu& cpu, PointerOps& ops, FarPtr tick_handler, FarPtr view_settings)
    : cpu_(cpu),
      pointer_(cpu, ops),
      mouse_(cpu),
      tick_handler_(cpu, pointer_, mouse_, tick_handler, view_settings),
      hooks_(cpu, pointer_, mouse_, tick_handler_.entry()) {}

void Input::ShowPointer(std::uint8_t colour_flag) {
  pointer_.SetColourFlag(colour_flag);
  pointer_.Show();
}

void Input::ReadPointerPosition(FarPtr out) {
  const PointerRecord& record = pointer_.record();
  SegmentAccess host(cpu_, out.segment);
  host.Write16(out.offset, static_cast<std::uint16_t>(record.x));
  host.Write16(out.offset + 2, static_cast<std::uint16_t>(record.y));
}

void Input::ReadKeyByte(FarPtr out) { SegmentAccess(cpu_, out.segment).Write8(out.offset, pointer_.record().key_byte); }

}  // namespace sixtyfour
