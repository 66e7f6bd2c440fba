/*
 * Simulates a mouse driver behind INT 33h. Move and SetButton update the position, motion counters
 * and buttons as input arrives; Serve, registered as code at the driver's entry only when a mouse
 * is present, hands that state to the program through the CPU's registers. Position and counters
 * are separate, so a program can use either.
 */
#include "platform/mouse.h"

#include <algorithm>
#include <fmt/format.h>

namespace sixtyfour {

Mouse::Mouse(Cpu& cpu, MousePresence presence) : cpu_(cpu), presence_(presence) {
  if (presence_ == MousePresence::kPresent) cpu_.RegisterCode(kDriverEntry, [this] { Serve(); });
  Reset();
}

FarPtr Mouse::VectorFor(FarPtr iret) const {
  switch (presence_) {
    case MousePresence::kPresent: return kDriverEntry;
    case MousePresence::kAbsent: return iret;
    case MousePresence::kNoVector: return FarPtr{};
  }
  return FarPtr{};
}

void Mouse::Move(int dx, int dy) {
  // The counters take the full motion even when the position is held at an edge, and wrap at 16
  // bits: -1 from 0 gives FFFFh.
  mickeys_x_ = static_cast<std::uint16_t>(mickeys_x_ + dx);
  mickeys_y_ = static_cast<std::uint16_t>(mickeys_y_ + dy);
  x_ = std::clamp(x_ + dx, min_x_, max_x_);
  y_ = std::clamp(y_ + dy, min_y_, max_y_);
}

void Mouse::SetButton(MouseButton button, bool down) {
  std::uint16_t bit = button == MouseButton::kLeft ? 1 : 2;
  buttons_ = static_cast<std::uint16_t>(down ? buttons_ | bit : buttons_ & ~bit);
}

// The button state is kept, so a button held during a reset still reads as down.
void Mouse::Reset() {
  mickeys_x_ = mickeys_y_ = 0;
  min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
  x_ = 320, y_ = 100;
}

void Mouse::Serve() {
  ++calls_;
  Registers& r = cpu_.regs();
  // Bounds are signed and may come in either order: CX = 400, DX = 100 gives 100..400, and a
  // position of 50 moves to 100.
  auto set_range = [&](int& low, int& high, int& position) {
    int a = static_cast<std::int16_t>(r.cx), b = static_cast<std::int16_t>(r.dx);
    low = std::min(a, b);
    high = std::max(a, b);
    position = std::clamp(position, low, high);
  };
  switch (r.ax) {
    case 0x0000:
      Reset();
      r.ax = 0xFFFF;
      r.bx = 2;
      break;
    case 0x0003:
      ++button_reads_;
      r.bx = buttons_;
      r.cx = static_cast<std::uint16_t>(x_);
      r.dx = static_cast<std::uint16_t>(y_);
      break;
    case 0x0007: set_range(min_x_, max_x_, x_); break;
    case 0x0008: set_range(min_y_, max_y_, y_); break;
    case 0x000B:
      r.cx = mickeys_x_;
      r.dx = mickeys_y_;
      // Clearing here makes the next call report only the motion since this one.
      mickeys_x_ = mickeys_y_ = 0;
      break;
    default:
      throw MachineFault(fmt::format("INT 33h function {:04X}h is not offered by this mouse driver", r.ax));
  }
  cpu_.Spend(cost::kInterrupt);
}

}  // namespace sixtyfour
