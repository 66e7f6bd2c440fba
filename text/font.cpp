/*
 * Refuses a font shape whose glyph slots would overrun the font area.
 */
#include "text/font.h"

#include <stdexcept>

namespace sixtyfour {

Font::Font(Cpu& cpu, std::uint16_t data_segment, FontShape shape) : cpu_(cpu), data_(data_segment), shape_(shape) {
  // Tested first because a last character of 1Fh would count zero slots and pass the size test.
  if (shape.last_character < kFirstCharacter ||
      (shape.last_character - kFirstCharacter + 1) * std::uint32_t{shape.slot_bytes} > kFontAreaBytes) {
    throw std::invalid_argument("the font's characters do not fit the font area");
  }
}

}  // namespace sixtyfour
