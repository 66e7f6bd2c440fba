// Finds where the body data of a picture file in the file buffer begins.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/cpu.h"

namespace sixtyfour::pictures {

// "BODY" must begin within this many bytes of the file.
inline constexpr std::uint16_t kBodySearchBytes = 16384;

// The BODY position (8 bytes after the "B" of the first "BODY" that begins below
// kBodySearchBytes and lies within the `end` bytes read), or nothing when there is none.
std::optional<std::uint16_t> FindBody(Cpu& cpu, FarPtr file_buffer, std::uint16_t end);

}  // namespace sixtyfour::pictures
