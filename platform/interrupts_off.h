// Interrupts disabled for a scope and enabled again at its end when they were enabled before it,
// so that a tick cannot fall between the reads or writes it guards.
#pragma once

#include "platform/cpu.h"

namespace sixtyfour {

class InterruptsOff {
 public:
  explicit InterruptsOff(Cpu& cpu) : cpu_(cpu), were_on_(cpu.InterruptsEnabled()) { cpu_.Cli(); }
  ~InterruptsOff() {
    if (were_on_) cpu_.Sti();
  }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;

 private:
  Cpu& cpu_;
  bool were_on_;
};

}  // namespace sixtyfour
