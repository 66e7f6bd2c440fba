// The layout of the language block, which is also the layout of a language file: a 4200-byte
// image with its tables at the front and the menus, text lists, strings and pull-down bar texts
// where the tables put them. Offsets count from the first byte of the block; words are 16-bit
// little-endian.
#pragma once

#include <cstdint>

#include "memory_map/data_segment.h"

namespace sixtyfour::language {

inline constexpr std::uint16_t kBlockBytes = 4200;
static_assert(data::kLanguageBlock + kBlockBytes <= data::kMenuArea);

// The tables. The menu table and the text-list table lie one after the other (60 words).
inline constexpr std::uint16_t kTextAreaWord = 0x0000;   // the pull-down bar texts
inline constexpr std::uint16_t kMenuTable = 0x0004;      // 30 offsets of menu records
inline constexpr std::uint16_t kTextListTable = 0x0040;  // 30 offsets of menu text lists
inline constexpr std::uint16_t kTableEntries = 30;
inline constexpr std::uint16_t kStringTable = 0x008E;  // 180 offsets of strings
inline constexpr std::uint16_t kStringCount = 180;
inline constexpr std::uint16_t kDataStart = 0x01F6;  // where the tables end

// The header positions of the pull-down bar, pixels.
inline constexpr std::uint16_t kListShift3 = 0x0080;
inline constexpr std::uint16_t kListShift4 = 0x0082;
inline constexpr std::uint16_t kHeader1Start = 0x0084;
inline constexpr std::uint16_t kHeader2Start = 0x0086;
inline constexpr std::uint16_t kHeader3Start = 0x0088;
inline constexpr std::uint16_t kHeader4Start = 0x008A;
inline constexpr std::uint16_t kHeader4End = 0x008C;

// A menu record: five words, then one item record per item.
inline constexpr std::uint16_t kMenuX = 0;
inline constexpr std::uint16_t kMenuY = 2;
inline constexpr std::uint16_t kMenuWidth = 4;
inline constexpr std::uint16_t kMenuHeight = 6;
inline constexpr std::uint16_t kMenuItemCount = 8;
inline constexpr std::uint16_t kMenuItems = 10;
inline constexpr std::uint16_t kItemBytes = 14;

// A menu item record.
inline constexpr std::uint16_t kItemPositionLow = 0;   // low byte of the word only
inline constexpr std::uint16_t kItemPositionHigh = 2;  // low byte of the word only
inline constexpr std::uint16_t kItemState = 4;
inline constexpr std::uint16_t kItemX = 6;
inline constexpr std::uint16_t kItemY = 8;
inline constexpr std::uint16_t kItemWidth = 10;
inline constexpr std::uint16_t kItemHeight = 12;

enum class ItemState : std::uint16_t { kOrdinary = 1, kDefault = 3 };

// The pull-down bar texts: each part follows its marker, the byte pair k, 00h.
enum class Marker : std::uint8_t {
  kBarTitles = 1,  // mode 0: four titles, each a string and one more 00h byte
  kList1 = 2,      // mode 0: the lists of pull-downs 1..4
  kList2 = 3,
  kList3 = 4,
  kList4 = 5,
  kSingleTitle = 6,  // mode 1: one title
  kSingleList = 7,   // mode 1: the list of pull-down 1
};
// The flag byte of a pull-down entry.
inline constexpr std::uint8_t kDimmedEntry = 0x7F;
inline constexpr std::uint8_t kEndOfList = 0x80;  // bit 7 set: no more entries

// The built-in block's places, which language files keep.
inline constexpr std::uint16_t kBuiltInMenu0 = 0x01F6;
inline constexpr std::uint16_t kBuiltInTextList0 = 0x0246;
inline constexpr std::uint16_t kLanguageNames = 0x024A;  // name n at + 11 (n - 1), 8 bytes
inline constexpr std::uint16_t kLanguageNameStride = 11;
inline constexpr std::uint16_t kLanguageNameBytes = 8;

// The one string the driver hands out.
inline constexpr std::uint16_t kHostString = 54;
inline constexpr std::uint16_t kHostStringBytes = 10;

}  // namespace sixtyfour::language
