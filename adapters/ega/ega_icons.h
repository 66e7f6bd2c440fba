// The icon blits on the EGA: icons of 4 planes x 22 rows x 4 bytes from the icon strip to page 0,
// the banner of 4 planes x 11 rows x 16 bytes from the image tables to both pages, plane by plane,
// one row every 40 bytes.
#pragma once

#include <cstdint>

#include "adapters/ega/ega_screen.h"
#include "board/icon_ops.h"
#include "platform/cpu.h"

namespace sixtyfour {

class EgaIcons final : public IconOps {
 public:
  EgaIcons(Cpu& cpu, EgaScreen& screen, std::uint16_t data_segment, std::uint16_t icon_strip_segment)
      : IconOps(cpu), screen_(screen), data_(data_segment), icon_strip_(icon_strip_segment) {}

 private:
  IconLayout Layout() const override;
  int RowOffset(int y) const override { return y * EgaScreen::kBytesPerRow; }
  std::uint16_t NextRow(std::uint16_t offset) const override {
    return static_cast<std::uint16_t>(offset + EgaScreen::kBytesPerRow);
  }
  void SelectPlane(int plane) override { screen_.PlaneSelect(static_cast<std::uint8_t>(plane)); }

  EgaScreen& screen_;
  std::uint16_t data_;
  std::uint16_t icon_strip_;
};

}  // namespace sixtyfour
