/*
 * Keeps a font's shape after checking that its characters, first and last included, fit the font
 * area.
 */
#include "text/font.h"

#include <stdexcept>

namespace sixtyfour {

Font::Font(FontShape shape) : shape_(shape) {
  if (shape.last_character < kFirstCharacter ||
      (shape.last_character - kFirstCharacter + 1) * std::uint32_t{shape.slot_bytes} > kFontAreaBytes) {
    throw std::invalid_argument("the font's characters do not fit the font area");
  }
}

}  // namespace sixtyfour
