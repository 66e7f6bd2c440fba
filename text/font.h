// The font area of the driver data segment (filled from the font file by service 1) and how a
// character's glyph is found in it: one slot of a fixed size per character from 20h up.
#pragma once

#include <cstdint>
#include <optional>

#include "memory_map/data_segment.h"
#include "video/text_ops.h"

namespace sixtyfour {

inline constexpr std::uint16_t kFontAreaBytes = 5120;
static_assert(data::kFontArea + kFontAreaBytes <= data::kImageTables);

class Font {
 public:
  static constexpr std::uint8_t kFirstCharacter = 0x20;

  // Throws std::invalid_argument when the shape's characters do not fit the font area.
  explicit Font(FontShape shape);

  bool Holds(std::uint8_t character) const {
    return character >= kFirstCharacter && character <= shape_.last_character;
  }
  // The data segment offset of byte `index` of the glyph of `character`. None for a character the
  // font does not hold or an index beyond its slot: such a byte is 0, so the character draws as an
  // empty cell.
  std::optional<std::uint16_t> GlyphByteOffset(std::uint8_t character, std::uint16_t index) const {
    // BUGFIX: a character outside the font's range would address a glyph outside the font area; it
    // draws as an empty cell instead.
    if (!Holds(character) || index >= shape_.slot_bytes) return std::nullopt;
    return static_cast<std::uint16_t>(data::kFontArea + (character - kFirstCharacter) * shape_.slot_bytes + index);
  }

 private:
  FontShape shape_;
};

}  // namespace sixtyfour
