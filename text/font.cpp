#include "text/font.h"

#include <stdexcept>

namespace sixtyfour {

Font::Font(Cpu& cpu, std::uint16_t data_segment, FontShape shape) : cpu_(cpu), data_(data_segment), shape_(shape) {
  if (shape.last_character < kFirstCharacter ||
      (shape.last_character - kFirstCharacter + 1) * std::uint32_t{shape.slot_bytes} > kFontAreaBytes) {
    throw std::invalid_argument("the font's characters do not fit the font area");
  }
}

std::uint8_t Font::GlyphByte(std::uint8_t character, std::uint16_t index) {
  // BUGFIX: a character outside the font's range would address a glyph outside the font area; it
  // draws as an empty cell instead.
  if (!Holds(character) || index >= shape_.slot_bytes) return 0;
  const auto offset = static_cast<std::uint16_t>(data::kFontArea + (character - kFirstCharacter) * shape_.slot_bytes + index);
  return cpu_.Read8(FarPtr{data_, offset});
}

}  // namespace sixtyfour
