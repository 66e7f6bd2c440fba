// The CGA's layout for text: the font's 16-byte glyphs for characters 20h..FFh (8 rows of 2 bytes
// in display order, a glyph pixel 11b and any other 00b), label text into the linear off-screen
// copy, opaque text onto the screen's interleaved rows in one pass, where a byte 0Ah moves 40
// bytes on.
#pragma once

#include <cstdint>

#include "adapters/cga/cga_screen.h"
#include "video/text_ops.h"

namespace sixtyfour {

class CgaText final : public TextLayout {
 public:
  static constexpr FontShape kFontShape{16, 0xFF};

  CgaText(CgaScreen& screen, std::uint16_t offscreen_segment) : screen_(screen), offscreen_(offscreen_segment) {}

  TextForm Form() const override;
  TextPlace OffscreenPlace(std::uint16_t x, std::uint16_t y) override;
  std::uint16_t NextCellRow(std::uint16_t offset) const override { return CgaScreen::NextRow(offset); }
  std::uint8_t LabelColour(std::uint8_t colour) const override;
  OpaquePasses PassesFor(std::uint16_t colours) const override;
  void SelectPlanes(const OpaquePass&) override {}

 private:
  CgaScreen& screen_;
  std::uint16_t offscreen_;
};

}  // namespace sixtyfour
