// Text on the EGA: opaque text written into both pages through the map mask, label text into the
// planes of the off-screen copy. The font holds one 32-byte slot per character 20h..BFh, rows
// 0..7 in its first 8 bytes, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "text/font.h"
#include "video/ega/ega_screen.h"
#include "video/text_ops.h"

namespace sixtyfour {

class EgaText final : public TextOps {
 public:
  static constexpr FontShape kFontShape{32, 0xBF};

  EgaText(Cpu& cpu, EgaScreen& screen, std::uint16_t data_segment, std::uint16_t offscreen_segment)
      : cpu_(cpu), screen_(screen), data_(data_segment), offscreen_(offscreen_segment), font_(cpu, data_segment, kFontShape) {}

  TextEnd OpaqueText(std::uint16_t string, std::uint16_t offset, std::uint16_t colours, std::uint16_t rows) override;
  std::uint16_t LabelText(std::uint16_t string, std::uint16_t x, std::uint16_t y, std::uint8_t colour) override;

 private:
  Cpu& cpu_;
  EgaScreen& screen_;
  std::uint16_t data_;
  std::uint16_t offscreen_;
  Font font_;
};

}  // namespace sixtyfour
