// Text on the CGA: opaque text onto the screen (interleaved rows), label text into the linear
// off-screen copy. The font holds one 16-byte glyph per character 20h..FFh: 8 rows of 2 bytes in
// display order, a glyph pixel 11b and any other 00b.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "text/font.h"
#include "video/cga/cga_screen.h"
#include "video/text_ops.h"

namespace sixtyfour {

class CgaText final : public TextOps {
 public:
  static constexpr FontShape kFontShape{16, 0xFF};

  CgaText(Cpu& cpu, CgaScreen& screen, std::uint16_t data_segment, std::uint16_t offscreen_segment)
      : cpu_(cpu), screen_(screen), data_(data_segment), offscreen_(offscreen_segment), font_(cpu, data_segment, kFontShape) {}

  TextEnd OpaqueText(std::uint16_t string, std::uint16_t offset, std::uint16_t colours, std::uint16_t rows) override;
  std::uint16_t LabelText(std::uint16_t string, std::uint16_t x, std::uint16_t y, std::uint8_t colour) override;

 private:
  Cpu& cpu_;
  CgaScreen& screen_;
  std::uint16_t data_;
  std::uint16_t offscreen_;
  Font font_;
};

}  // namespace sixtyfour
