// The I/O port space. ISA cards decode the low 10 address bits, so ports wrap at 400h.
#pragma once

#include <array>
#include <cstdint>

namespace sixtyfour {

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual std::uint8_t In(std::uint16_t port) = 0;
  virtual void Out(std::uint16_t port, std::uint8_t value) = 0;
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

 private:
  std::array<PortDevice*, kDecoded> devices_;
};

}  // namespace sixtyfour
