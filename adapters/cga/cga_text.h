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

  explicit CgaText(CgaScreen& screen) : screen_(screen) {}

  TextForm Form() const override { return TextForm{.font = kFontShape, .line_feed_bytes = kLineFeedBytes}; }
  TextPlace OffscreenPlace(std::uint16_t x, std::uint16_t y) override;
  std::uint8_t LabelColour(std::uint8_t colour) const override;
  OpaquePasses PassesFor(std::uint16_t colours) const override;
  void SelectPlanes(const OpaquePass&) override {}

 private:
  static constexpr std::uint16_t kLineFeedBytes = 40;

  CgaScreen& screen_;
};

}  // namespace sixtyfour
