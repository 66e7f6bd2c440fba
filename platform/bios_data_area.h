// Fields of the BIOS data area at 0040:0000 that this PC's BIOS keeps.
#pragma once

#include <cstdint>

#include "platform/far_ptr.h"

namespace sixtyfour::bda {

inline constexpr std::uint16_t kSegment = 0x0040;

inline constexpr FarPtr kEquipment{kSegment, 0x0010};    // word: installed equipment (INT 11h)
inline constexpr FarPtr kMemorySize{kSegment, 0x0013};   // word: conventional memory in KiB (INT 12h)
inline constexpr FarPtr kShiftFlags{kSegment, 0x0017};   // byte: keyboard shift states (INT 16h AH=02h)
inline constexpr FarPtr kVideoMode{kSegment, 0x0049};     // byte: current video mode
inline constexpr FarPtr kColumns{kSegment, 0x004A};       // word: text columns
inline constexpr FarPtr kPageSize{kSegment, 0x004C};      // word: bytes per page
inline constexpr FarPtr kCrtcBase{kSegment, 0x0063};      // word: CRTC index port, 3D4h on colour cards
inline constexpr FarPtr kModeControl{kSegment, 0x0065};   // byte: CGA mode control register value
inline constexpr FarPtr kColourSelect{kSegment, 0x0066};  // byte: CGA colour select register value
inline constexpr FarPtr kTickCount{kSegment, 0x006C};     // dword: timer ticks since midnight
inline constexpr FarPtr kMidnight{kSegment, 0x0070};      // byte: the tick count passed midnight

// The tick count wraps to 0 after this many ticks (24 hours).
inline constexpr std::uint32_t kTicksPerDay = 0x1800B0;

}  // namespace sixtyfour::bda
