// The driver's calls to the mouse driver through INT 33h. Each call leaves the mouse driver's
// results in the CPU's registers; the tick handler saves and restores those around its calls.
#pragma once

#include <cstdint>

#include "platform/cpu.h"

namespace sixtyfour {

class MouseCalls {
 public:
  static constexpr std::uint8_t kVector = 0x33;

  explicit MouseCalls(Cpu& cpu) : cpu_(cpu) {}

  // Whether INT 33h has a handler at all: its vector, read from the vector table, is not 0000:0000.
  bool HasHandler();
  // Function 0: true when the reset reports a mouse (AX non-zero).
  bool Reset();
  // Functions 7 and 8: the mouse driver's ranges become 0..319 and 0..199.
  void SetRanges();
  // Function 3: the buttons held (bit 0 left, bit 1 right).
  std::uint16_t Buttons();
  // Function 0Bh: the signed motion counts since the last read.
  struct Motion {
    std::int16_t dx = 0, dy = 0;
  };
  Motion ReadMotion();

 private:
  Registers Call(std::uint16_t function, std::uint16_t cx = 0, std::uint16_t dx = 0);

  Cpu& cpu_;
};

}  // namespace sixtyfour
