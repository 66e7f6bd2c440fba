// A program DOS can start. Its code is native; what it does to the PC goes through the CPU-side
// interface, and its data lives in the memory block DOS gives it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/cpu.h"
#include "platform/frame.h"

namespace sixtyfour {

class Machine;

// The buffers of a display program that a host may look at for captures and checks.
enum class ProgramBuffer {
  kPage0,      // the first display page, as colour indexes
  kPage1,      // the second display page (a hidden page in memory where the card has one page)
  kOffscreen,  // the off-screen copy, as colour indexes
  kPick,       // the pick buffer: one byte per pixel, as stored
};

using PixelBytes = std::array<std::uint8_t, Frame::kPixels>;

class Program {
 public:
  virtual ~Program() = default;
  virtual std::string_view Name() const = 0;
  // The program's entry. DOS calls it with DS = ES = the segment of its program segment prefix
  // (which is also the segment of its memory block), CS:IP at the block's paragraph 10h and SS:SP
  // at the top of the first 64 KiB of the block. It must end through INT 21h (function 31h or 4Ch).
  virtual void Start(Cpu& cpu) = 0;
  // One of the program's buffers, read from the machine without spending virtual time; nothing
  // when the program has no such buffer or has not been started.
  virtual std::optional<PixelBytes> Inspect(ProgramBuffer /*buffer*/, Machine& /*machine*/) const {
    return std::nullopt;
  }
};

}  // namespace sixtyfour
