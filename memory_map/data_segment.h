// The map of the driver data segment: the resident frame's own variables, and the area each
// subsystem lays its tables out in (each subsystem names its offsets from its area's start).
#pragma once

#include <cstdint>

namespace sixtyfour::data {

inline constexpr std::uint16_t kServiceCount = 33;

// The resident frame.
inline constexpr std::uint16_t kServiceTable = 0x0000;        // 33 near addresses, service 0 first
inline constexpr std::uint16_t kSavedServiceVector = 0x0042;  // offset word, then segment word
inline constexpr std::uint16_t kProgramSegment = 0x0046;      // the PSP, also the memory block
inline constexpr std::uint16_t kSavedCallerStack = 0x0048;    // the host's SS, then SP

// The subsystems' areas, in address order; each ends where the next begins.
inline constexpr std::uint16_t kScanlineArea = 0x0100;   // video: scanline tables (video/scanline_tables.h)
inline constexpr std::uint16_t kPictureArea = 0x04C0;    // pictures: the picture file records
inline constexpr std::uint16_t kBoardArea = 0x0600;      // board: view settings, board array, geometry
inline constexpr std::uint16_t kInputArea = 0x0D00;      // input: pointer image and its variables
inline constexpr std::uint16_t kPiecesArea = 0x0D80;     // pieces: move path, carried backgrounds, occlusion mask
inline constexpr std::uint16_t kFontArea = 0x1600;       // text: the font, 5120 bytes
inline constexpr std::uint16_t kImageTables = 0x2A00;    // pictures: images cut from pictures, 9664 bytes
inline constexpr std::uint16_t kLanguageBlock = 0x5000;  // menus: the language block, 4200 bytes
inline constexpr std::uint16_t kMenuArea = 0x6080;       // menus: menu and bar state
inline constexpr std::uint16_t kLanguagePath = 0x6ADC;   // menus: the language file path, 22 bytes

// The private stack: 254 bytes directly after the language file path.
inline constexpr std::uint16_t kPrivateStackBottom = kLanguagePath + 22;
inline constexpr std::uint16_t kPrivateStackBytes = 254;
inline constexpr std::uint16_t kPrivateStackTop = kPrivateStackBottom + kPrivateStackBytes;

static_assert(kPrivateStackTop == 0x6BF0);

}  // namespace sixtyfour::data
