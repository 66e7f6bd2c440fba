#include "input/hooks.h"

namespace sixtyfour {

namespace {

FarPtr GetVector(Cpu& cpu, std::uint8_t vector) {
  Registers r = cpu.regs();
  r.set_ax(0x35, vector);
  cpu.Int86(0x21, r);
  return FarPtr{r.es, r.bx};
}

void SetVector(Cpu& cpu, std::uint8_t vector, FarPtr handler) {
  Registers r = cpu.regs();
  r.set_ax(0x25, vector);
  r.ds = handler.segment;
  r.dx = handler.offset;
  cpu.Int86(0x21, r);
}

}  // namespace

void Hooks::Install() {
  cpu_.Cli();
  // BUGFIX: a second initialisation would otherwise save the tick handler itself as the vector to
  // give back, and removal would leave INT 1Ch pointing into the driver.
  if (!installed_) saved_tick_vector_ = GetVector(cpu_, kTickVector);
  SetVector(cpu_, kTickVector, tick_handler_);
  installed_ = true;
  const bool present = mouse_.HasHandler() && mouse_.Reset();
  pointer_.SetMousePresent(present);
  if (present) mouse_.SetRanges();
  cpu_.Sti();
}

void Hooks::Remove() {
  // BUGFIX: without installed hooks there is no saved vector; writing one back would point the
  // tick at 0000:0000 (service 19 before service 1, or a second removal).
  if (!installed_) return;
  cpu_.Cli();
  SetVector(cpu_, kTickVector, saved_tick_vector_);
  installed_ = false;
  if (mouse_.HasHandler()) mouse_.Reset();
  cpu_.Sti();
}

}  // namespace sixtyfour
