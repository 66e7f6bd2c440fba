// The font area of the driver data segment (filled from the font file by service 1) and how a
// character's glyph is found in it: one slot of a fixed size per character from 20h up.
#pragma once

#include <cstdint>

#include "memory_map/data_segment.h"
#include "platform/cpu.h"
#include "video/text_ops.h"

namespace sixtyfour {

inline constexpr std::uint16_t kFontAreaBytes = 5120;
static_assert(data::kFontArea + kFontAreaBytes <= data::kImageTables);

class Font {
 public:
  static constexpr std::uint8_t kFirstCharacter = 0x20;

  // Throws std::invalid_argument when the shape's characters do not fit the font area.
  Font(Cpu& cpu, std::uint16_t data_segment, FontShape shape);

  bool Holds(std::uint8_t character) const {
    return character >= kFirstCharacter && character <= shape_.last_character;
  }
  // Byte `index` of the glyph of `character`, read through `access` (the CPU, or straight code's).
  // A character the font does not hold, and an index beyond its slot, read as 0, so such a
  // character draws as an empty cell.
  template <typename Access>
  std::uint8_t GlyphByte(Access& access, std::uint8_t character, std::uint16_t index) {
    // BUGFIX: a character outside the font's range would address a glyph outside the font area; it
    // draws as an empty cell instead.
    if (!Holds(character) || index >= shape_.slot_bytes) return 0;
    return access.Read8(FarPtr{data_, static_cast<std::uint16_t>(data::kFontArea + (character - kFirstCharacter) * shape_.slot_bytes + index)});
  }
  std::uint8_t GlyphByte(std::uint8_t character, std::uint16_t index) { return GlyphByte(cpu_, character, index); }

 private:
  Cpu& cpu_;
  std::uint16_t data_;
  FontShape shape_;
};

}  // namespace sixtyfour
