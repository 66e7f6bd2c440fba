// Real-mode addresses: a segment and a 16-bit offset that wraps inside its segment.
#pragma once

#include <cstdint>
#include <string>

namespace sixtyfour {

// Physical addresses wrap at 1 MiB, as on a PC without the A20 line.
inline constexpr std::uint32_t kAddressSpace = 1u << 20;

struct FarPtr {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;

  constexpr std::uint32_t Physical() const {
    return ((std::uint32_t{segment} << 4) + offset) & (kAddressSpace - 1);
  }
  // The address n bytes on, wrapping inside the segment like a 16-bit index register.
  constexpr FarPtr operator+(int n) const {
    return FarPtr{segment, static_cast<std::uint16_t>(offset + n)};
  }
  constexpr bool operator==(const FarPtr&) const = default;
};

// "SSSS:OOOO" in uppercase hex.
std::string ToString(FarPtr p);

}  // namespace sixtyfour
