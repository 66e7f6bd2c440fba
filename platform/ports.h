// The I/O port space. ISA cards decode the low 10 address bits, so ports wrap at 400h.
#pragma once

#include <array>
#include <cstdint>

#include "platform/clock.h"

namespace sixtyfour {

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
  // The earliest moment after `now` at which the bits `mask` of port `port` can read differently
  // without a write; `now` when the device cannot tell.
  virtual Nanoseconds NextChange(std::uint16_t /*port*/, std::uint8_t /*mask*/, Nanoseconds now) const { return now; }
};

class PortBus {
 public:
  static constexpr std::size_t kDecoded = 0x400;

  PortBus() { devices_.fill(nullptr); }

  void Attach(std::uint16_t port, PortDevice* device) { devices_[port % kDecoded] = device; }

  // A port no card answers reads as FFh (a floating bus) and ignores writes.
  std::uint8_t In(std::uint16_t port) {
    PortDevice* d = devices_[port % kDecoded];
    return d ? d->In(port % kDecoded) : 0xFF;
  }
  void Out(std::uint16_t port, std::uint8_t value) {
    if (PortDevice* d = devices_[port % kDecoded]) d->Out(port % kDecoded, value);
  }
  Nanoseconds NextChange(std::uint16_t port, std::uint8_t mask, Nanoseconds now) const {
    const PortDevice* d = devices_[port % kDecoded];
    return d ? d->NextChange(port % kDecoded, mask, now) : now;
  }

 private:
  std::array<PortDevice*, kDecoded> devices_;
};

}  // namespace sixtyfour
