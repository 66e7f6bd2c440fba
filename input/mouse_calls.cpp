/*
 * Wraps the INT 33h functions: requests go through one register-loading helper, and callers get
 * back only the result registers they need.
 */
#include "input/mouse_calls.h"

#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

// A vector takes four bytes, offset word first, so 33h lies at 0000:00CC with its segment at 00CE.
constexpr std::uint16_t kVectorOffset = MouseCalls::kVector * 4;
constexpr std::uint16_t kVectorSegment = MouseCalls::kVector * 4 + 2;

}  // namespace

bool MouseCalls::HasHandler() {
  SegmentAccess vectors(cpu_, 0);
  return vectors.Read16(kVectorOffset) != 0 || vectors.Read16(kVectorSegment) != 0;
}

Registers MouseCalls::Call(std::uint16_t function, std::uint16_t cx, std::uint16_t dx) {
  Registers r = cpu_.regs();
  r.ax = function;
  r.cx = cx;
  r.dx = dx;
  cpu_.Int86(kVector, r);
  return r;
}

bool MouseCalls::Reset() { return Call(0x0000).ax != 0; }

void MouseCalls::SetRanges() {
  Call(0x0007, 0, 319);
  Call(0x0008, 0, 199);
}

std::uint16_t MouseCalls::Buttons() { return Call(0x0003).bx; }

MouseCalls::Motion MouseCalls::ReadMotion() {
  // The counts are two's complement, so FFFFh reads as -1.
  Registers r = Call(0x000B);
  return Motion{static_cast<std::int16_t>(r.cx), static_cast<std::int16_t>(r.dx)};
}

}  // namespace sixtyfour
