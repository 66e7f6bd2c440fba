// The icon blits on the EGA: icons of 4 planes x 22 rows x 4 bytes from the icon strip to page 0,
// the banner of 4 planes x 11 rows x 16 bytes from the image tables to both pages, plane by plane,
// one row every 40 bytes.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/ega/ega_screen.h"
#include "video/icon_ops.h"

namespace sixtyfour {

class EgaIcons final : public IconOps {
 public:
  EgaIcons(Cpu& cpu, EgaScreen& screen, std::uint16_t data_segment, std::uint16_t icon_strip_segment)
      : cpu_(cpu), screen_(screen), data_(data_segment), icon_strip_(icon_strip_segment) {}

  void DrawBanner() override;
  void DrawIcon(std::uint8_t index, std::uint16_t column, std::uint16_t row) override;

 private:
  // `rows` rows of `words` words per plane, the planes one after the other from `from`, to
  // `to` and the rows below it.
  void Blit(FarPtr from, std::uint16_t to, std::uint16_t rows, std::uint16_t words);

  Cpu& cpu_;
  EgaScreen& screen_;
  std::uint16_t data_;
  std::uint16_t icon_strip_;
};

}  // namespace sixtyfour
