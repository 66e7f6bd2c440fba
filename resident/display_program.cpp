/*
 * Starts a program in a fixed order: layout, back-end, driver, each built from those before.
 */
#include "resident/display_program.h"

namespace sixtyfour {

void DisplayProgram::Start(Cpu& cpu) {
  layout_ = ResidentLayout::For(sizes_, cpu.regs().ds);
  backend_ = MakeBackend(cpu, *layout_);
  driver_ = std::make_unique<Driver>(cpu, backend_, *layout_);
  driver_->Install();
}

}  // namespace sixtyfour
