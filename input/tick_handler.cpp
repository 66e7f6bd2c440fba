#include "input/tick_handler.h"

namespace sixtyfour {

namespace {

constexpr int kViewKindByte = 4;

}  // namespace

TickHandler::TickHandler(Cpu& cpu, Pointer& pointer, MouseCalls& mouse, FarPtr entry, FarPtr view_settings)
    : cpu_(cpu),
      pointer_(pointer),
      mouse_(mouse),
      entry_(entry),
      view_settings_(cpu, view_settings.segment),
      view_kind_((view_settings + kViewKindByte).offset) {
  cpu_.RegisterCode(entry_, [this] { Run(); });
}

void TickHandler::Run() {
  // The mouse driver answers in AX, BX, CX and DX: they go back as the interrupted code had them.
  Registers& r = cpu_.regs();
  for (std::uint16_t value : {r.ax, r.bx, r.cx, r.dx}) cpu_.Push16(value);

  std::optional<MouseReading> reading;
  if (pointer_.record().mouse_present) {
    const std::uint16_t buttons = mouse_.Buttons();
    const MouseCalls::Motion motion = mouse_.ReadMotion();
    reading = MouseReading{buttons, motion.dx, motion.dy};
  }
  const std::uint8_t view_kind = pointer_.record().dragging ? view_settings_.Read8(view_kind_) : 0;
  pointer_.Tick(reading, view_kind);

  for (std::uint16_t* reg : {&r.dx, &r.cx, &r.bx, &r.ax}) *reg = cpu_.Pop16();
}

}  // namespace sixtyfour
