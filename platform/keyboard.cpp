#include "platform/keyboard.h"

#include <array>
#include <string_view>

namespace sixtyfour {

namespace {

// Rows of the US keyboard with the scan code of their first key; shifted characters share the code.
struct KeyRow {
  std::uint8_t first_scan;
  std::string_view plain;
  std::string_view shifted;
};
constexpr std::array<KeyRow, 5> kRows{{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", " "},
}};

}  // namespace

std::uint8_t Keyboard::ScanCodeFor(std::uint8_t character) {
  switch (character) {
    case 0x1B: return 0x01;  // Esc
    case 0x08: return 0x0E;  // Backspace
    case 0x09: return 0x0F;  // Tab
    case 0x0D: return 0x1C;  // Enter
    default: break;
  }
  for (const KeyRow& row : kRows) {
    for (std::string_view keys : {row.plain, row.shifted}) {
      if (auto at = keys.find(static_cast<char>(character)); at != std::string_view::npos) {
        return static_cast<std::uint8_t>(row.first_scan + at);
      }
    }
  }
  return 0;
}

}  // namespace sixtyfour
