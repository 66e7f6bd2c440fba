// The icon blits on the CGA: icons of 22 rows x 8 bytes from the icon strip and the banner of
// 11 rows x 32 bytes from the image tables, copied to the screen one interleaved row apart.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/icon_ops.h"

namespace sixtyfour {

class CgaIcons final : public IconOps {
 public:
  CgaIcons(Cpu& cpu, std::uint16_t data_segment, std::uint16_t icon_strip_segment)
      : cpu_(cpu), data_(data_segment), icon_strip_(icon_strip_segment) {}

  void DrawBanner() override;
  void DrawIcon(std::uint8_t index, std::uint16_t column, std::uint16_t row) override;

 private:
  // `rows` rows of `words` words from `from` on, to screen offset `to` and the rows below it.
  void Blit(FarPtr from, std::uint16_t to, std::uint16_t rows, std::uint16_t words);

  Cpu& cpu_;
  std::uint16_t data_;
  std::uint16_t icon_strip_;
};

}  // namespace sixtyfour
