// The icon blits on the CGA: icons of 22 rows x 8 bytes from the icon strip and the banner of
// 11 rows x 32 bytes from the image tables, copied to the screen one interleaved row apart.
#pragma once

#include <cstdint>

#include "adapters/cga/cga_screen.h"
#include "board/icon_ops.h"
#include "platform/cpu.h"

namespace sixtyfour {

class CgaIcons final : public IconOps {
 public:
  CgaIcons(Cpu& cpu, std::uint16_t data_segment, std::uint16_t icon_strip_segment)
      : IconOps(cpu), data_(data_segment), icon_strip_(icon_strip_segment) {}

 private:
  IconLayout Layout() const override;
  int RowOffset(int y) const override { return CgaScreen::RowOffset(y); }
  std::uint16_t NextRow(std::uint16_t offset) const override { return CgaScreen::NextRow(offset); }
  void SelectPlane(int) override {}

  std::uint16_t data_;
  std::uint16_t icon_strip_;
};

}  // namespace sixtyfour
