// The one error the simulated PC raises for what the real machine would have done wrongly.
#pragma once

#include <stdexcept>

namespace sixtyfour {

// Something the real machine would have crashed or hung on: a jump to an address that holds no code,
// a handler that returned on a broken stack, a DOS or BIOS function this PC does not offer; or
// something it would have done that this PC does not model (an EGA register the card ignores).
class MachineFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A fault whose message already names the place in machine code where it happened.
class MachineCodeFault : public MachineFault {
 public:
  using MachineFault::MachineFault;
};

}  // namespace sixtyfour
