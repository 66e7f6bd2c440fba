// The names of the driver's services, by service number, for messages about a call.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sixtyfour {

inline constexpr std::uint16_t kServiceCount = 33;

// The name of service `number` (0 "remove driver" .. 32 "read language name"); nothing for a
// number the driver does not offer.
std::optional<std::string_view> ServiceName(std::uint16_t number);

}  // namespace sixtyfour
