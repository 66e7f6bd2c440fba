// A display adapter: its memory window, its registers on the port bus, the BIOS mode set, and what
// it sends to the monitor.
#pragma once

#include <cstdint>
#include <span>

#include "platform/adapter.h"
#include "platform/frame.h"
#include "platform/memory.h"
#include "platform/ports.h"

namespace sixtyfour {

class VideoCard : public MemoryWindow, public PortDevice {
 public:
  virtual Adapter Kind() const = 0;
  // Attaches the card's ports (each of them routed to this card's In and Out).
  virtual void AttachPorts(PortBus& bus) = 0;
  // BIOS INT 10h AH=00h: programs the card for `mode`; clears display memory unless `keep_memory`.
  // Returns false, changing nothing, for a mode the card does not offer.
  virtual bool SetMode(std::uint8_t mode, bool keep_memory) = 0;
  // The picture the card sends to the monitor at this moment.
  virtual void Scan(Frame& frame) const = 0;

  // Raw display memory for captures and tests, bypassing the CPU window: plane 0..3 on the EGA
  // (65536 bytes each), the single 16384-byte bank on the CGA (plane 0).
  virtual std::span<const std::uint8_t> Plane(int plane) const = 0;
};

}  // namespace sixtyfour
