// The I/O port space. ISA cards decode the low 10 address bits, so ports wrap at 400h.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/clock.h"

namespace sixtyfour {

// Port numbers wrap here.
inline constexpr std::uint16_t kDecodedPorts = 0x400;

// An out8 of `value` to `port`, one of a sequence written as one step.
struct PortWrite {
  std::uint16_t port;
  std::uint8_t value;
};

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual std::uint8_t In(std::uint16_t port) = 0;
  virtual void Out(std::uint16_t port, std::uint8_t value) = 0;
  // Writes in order, all to this device, with nothing between them that could look at it: a card
  // may then settle what they change once, after the last.
  virtual void OutRun(std::span<const PortWrite> writes) {
    for (const PortWrite& write : writes) Out(write.port % kDecodedPorts, write.value);
  }
  // The earliest moment after `now` at which the bits `mask` of port `port` can read differently
  // without a write; `now` when the device cannot tell.
  virtual Nanoseconds NextChange(std::uint16_t /*port*/, std::uint8_t /*mask*/, Nanoseconds now) const { return now; }
};

class PortBus {
 public:
  PortBus() { devices_.fill(nullptr); }

  void Attach(std::uint16_t port, PortDevice* device) { devices_[port % kDecodedPorts] = device; }

  // A port no card answers reads as FFh (a floating bus) and ignores writes.
  std::uint8_t In(std::uint16_t port) {
    PortDevice* d = devices_[port % kDecodedPorts];
    return d ? d->In(port % kDecodedPorts) : 0xFF;
  }
  void Out(std::uint16_t port, std::uint8_t value) {
    if (PortDevice* d = devices_[port % kDecodedPorts]) d->Out(port % kDecodedPorts, value);
  }
  // A run of writes that nothing can observe between (interrupts off, nothing due): each card's
  // consecutive writes as one run.
  void OutRun(std::span<const PortWrite> writes) {
    while (!writes.empty()) {
      PortDevice* d = devices_[writes.front().port % kDecodedPorts];
      std::size_t same = 1;
      while (same < writes.size() && devices_[writes[same].port % kDecodedPorts] == d) ++same;
      if (d) d->OutRun(writes.first(same));
      writes = writes.subspan(same);
    }
  }
  Nanoseconds NextChange(std::uint16_t port, std::uint8_t mask, Nanoseconds now) const {
    const PortDevice* d = devices_[port % kDecodedPorts];
    return d ? d->NextChange(port % kDecodedPorts, mask, now) : now;
  }

 private:
  std::array<PortDevice*, kDecodedPorts> devices_;
};

}  // namespace sixtyfour
