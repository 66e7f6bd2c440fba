// The 8259 interrupt controller, as far as the BIOS uses it: requests, masks, in-service and EOI
// (port 20h), the mask register (port 21h). IRQ n arrives as vector 8 + n.
#pragma once

#include <cstdint>

#include "platform/ports.h"

namespace sixtyfour {

class Pic : public PortDevice {
 public:
  static constexpr std::uint16_t kCommandPort = 0x20;
  static constexpr std::uint16_t kMaskPort = 0x21;
  static constexpr std::uint8_t kEndOfInterrupt = 0x20;

  void Raise(int irq) { requested_ |= static_cast<std::uint8_t>(1u << irq); }

  // A request is served when it is not masked and no request of the same or a higher priority
  // (lower number) is in service.
  bool HasPending() const { return Deliverable() != 0; }
  // Any request raised and not yet taken, masked or not: without one nothing can be pending.
  bool HasRequests() const { return requested_ != 0; }

  // Takes the highest-priority pending request into service and returns its vector.
  std::uint8_t Acknowledge() {
    std::uint8_t bits = Deliverable();
    int irq = 0;
    while (!(bits & (1u << irq))) ++irq;
    requested_ &= static_cast<std::uint8_t>(~(1u << irq));
    in_service_ |= static_cast<std::uint8_t>(1u << irq);
    return static_cast<std::uint8_t>(8 + irq);
  }

  bool InService(int irq) const { return in_service_ & (1u << irq); }

  std::uint8_t In(std::uint16_t port) override { return port == kMaskPort ? mask_ : requested_; }
  void Out(std::uint16_t port, std::uint8_t value) override {
    if (port == kMaskPort) {
      mask_ = value;
    } else if (value == kEndOfInterrupt && in_service_) {
      in_service_ &= static_cast<std::uint8_t>(in_service_ - 1);  // clears the lowest set bit
    }
  }

 private:
  std::uint8_t Deliverable() const {
    std::uint8_t candidates = requested_ & static_cast<std::uint8_t>(~mask_);
    if (!candidates) return 0;
    std::uint8_t lowest_in_service = in_service_ & static_cast<std::uint8_t>(-in_service_);
    if (lowest_in_service) candidates &= static_cast<std::uint8_t>(lowest_in_service - 1);
    return candidates;
  }

  std::uint8_t requested_ = 0;
  std::uint8_t in_service_ = 0;
  std::uint8_t mask_ = 0;
};

}  // namespace sixtyfour
